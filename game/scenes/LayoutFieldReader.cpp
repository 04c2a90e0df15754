/*
 * Reads typed fields out of one JSON object and reports the first problem with the path where it
 * occurred. The constructor rejects unknown fields; after that each method looks up its key,
 * checks type and range, and returns false on failure. Nested readers and list callbacks share one
 * error string, and a non-empty string makes later lookups fail too, so callers can chain reads
 * with || and stop at the first false. The static Read functions do the same for a bare value
 * whose path the caller supplies.
 */
#include "game/scenes/LayoutFieldReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

// Edit distance, to suggest the field a misspelt one was meant to be.
std::size_t Distance(std::string_view a, std::string_view b) {
    // One row of the edit distance table is enough: row[j] is the cost of turning the first i
    // characters of a into the first j of b. "postion" against "position" ends at 1, for the one
    // missing letter.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is saved before it is overwritten, since the next column needs it as
            // its diagonal neighbour.
            std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Built by appending: GCC 12 warns falsely about a literal + std::string here.
std::string Quoted(std::string_view text) {
    std::string s(1, '"');
    s.append(text).append(1, '"');
    return s;
}

// Returns -1 for anything that is not a hex digit, so a caller can test the sign; both letter
// cases are accepted.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// A failure here does not throw: the reader still exists, but the error it recorded makes each
// later required field fail. If an error was already set, the value is not examined at all.
LayoutFieldReader::LayoutFieldReader(const Json& value, std::string path, std::string& error,
                                     std::initializer_list<std::string_view> fields)
    : value_(value), path_(std::move(path)), error_(error) {
    if (!Ok()) return;
    if (!value_.is_object()) {
        Fail("expected an object");
        return;
    }
    for (const auto& item : value_.items()) {
        const std::string& key = item.key();
        if (std::find(fields.begin(), fields.end(), key) != fields.end()) continue;
        std::string message = "unknown field " + Quoted(key);
        std::string_view closest;
        // Starting at 3 allows a suggestion only for a distance of 2 or less; a name further off
        // is reported without one. On a tie the field listed first wins.
        std::size_t best = 3;
        for (std::string_view f : fields) {
            std::size_t d = Distance(key, f);
            if (d < best) best = d, closest = f;
        }
        if (!closest.empty()) message += " (did you mean " + Quoted(closest) + "?)";
        Fail(message);
        return;
    }
}

bool LayoutFieldReader::Has(std::string_view key) const {
    return value_.is_object() && value_.contains(std::string(key));
}

// The key is joined with a dot, so "plot" inside "shops[0]" becomes "shops[0].plot"; at the root,
// where the path is empty, the key stands alone.
std::string LayoutFieldReader::PathOf(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

bool LayoutFieldReader::Report(std::string& error, const std::string& path,
                               const std::string& message) {
    // Only the first error is kept, as later ones are often just its consequences. The result is
    // false in either case, so callers can return the call directly.
    if (error.empty()) error = path.empty() ? message : path + ": " + message;
    return false;
}

bool LayoutFieldReader::Fail(const std::string& message) {
    return Report(error_, path_, message);
}

bool LayoutFieldReader::FailAt(std::string_view key, const std::string& message) {
    return Report(error_, PathOf(key), message);
}

// Null means that the field is absent or that an earlier read has already failed; in both cases
// the error is set, so callers just return false.
const LayoutFieldReader::Json* LayoutFieldReader::Required(std::string_view key) {
    if (!Ok()) return nullptr;
    if (!Has(key)) {
        Fail("missing field " + Quoted(key));
        return nullptr;
    }
    return &value_.at(std::string(key));
}

bool LayoutFieldReader::ReadFloat(const Json& value, const std::string& path, std::string& error,
                                  float& out) {
    if (!error.empty()) return false;
    if (!value.is_number()) return Report(error, path, "expected a number");
    // A number past the float range (1e39) would become infinite, and so would every position,
    // size or speed computed from it.
    const double number = value.get<double>();
    // Compared as a double, before the conversion, because converting a value outside the float
    // range is undefined behaviour.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        return Report(error, path, "number out of range (a float holds at most 3.4e38)");
    out = static_cast<float>(number);
    return true;
}

bool LayoutFieldReader::ReadInt(const Json& value, const std::string& path, std::string& error,
                                int& out) {
    if (!error.empty()) return false;
    // Goes by how the number is written: 2.0 is stored as a floating-point number and is refused,
    // although its value is whole.
    if (!value.is_number_integer()) return Report(error, path, "expected a whole number");
    // Unsigned values are compared as unsigned, since a huge one would turn negative if read as
    // signed: 18446744073709551615 would become -1 and seem to fit. A number below the int range
    // gets the same "too large" message.
    bool fits = value.is_number_unsigned()
                    ? value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
                    : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                          value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) return Report(error, path, "number is too large");
    out = static_cast<int>(value.get<std::int64_t>());
    return true;
}

bool LayoutFieldReader::ReadString(const Json& value, const std::string& path, std::string& error,
                                   std::string& out) {
    if (!error.empty()) return false;
    if (!value.is_string()) return Report(error, path, "expected a text");
    out = value.get<std::string>();
    return true;
}

bool LayoutFieldReader::ReadNumbers(const Json& value, const std::string& path, std::string& error,
                                    float* out, std::size_t count) {
    if (!error.empty()) return false;
    // The length must match exactly, so the caller's array of count floats is filled completely on
    // success. After a bad element, the ones before it have already been written.
    if (!value.is_array() || value.size() != count)
        return Report(error, path, "expected a list of " + std::to_string(count) + " numbers");
    for (std::size_t i = 0; i < count; ++i)
        if (!ReadFloat(value[i], path + "[" + std::to_string(i) + "]", error, out[i])) return false;
    return true;
}

bool LayoutFieldReader::ReadColour(const Json& value, const std::string& path, std::string& error,
                                   layout::Colour& out) {
    std::string text;
    if (!ReadString(value, path, error, text)) return false;
    bool ok = text.size() == 7 && text[0] == '#';
    int digits[6] = {};
    // Testing ok first keeps the loop from indexing a text of the wrong length, and stops it at
    // the first character that is not a hex digit.
    for (int i = 0; ok && i < 6; ++i) ok = (digits[i] = HexDigit(text[i + 1])) >= 0;
    if (!ok) return Report(error, path, Quoted(text) + " is not a colour like \"#A0C4FF\"");
    // Two digits make one channel from 0 to 255, scaled to 0..1: in "#A0C4FF" the red part A0 is
    // 10 * 16 + 0 = 160, giving about 0.63.
    out.r = float(digits[0] * 16 + digits[1]) / 255.0f;
    out.g = float(digits[2] * 16 + digits[3]) / 255.0f;
    out.b = float(digits[4] * 16 + digits[5]) / 255.0f;
    return true;
}

bool LayoutFieldReader::Int(std::string_view key, int& out) {
    const Json* v = Required(key);
    return v && ReadInt(*v, PathOf(key), error_, out);
}

bool LayoutFieldReader::Float(std::string_view key, float& out) {
    const Json* v = Required(key);
    return v && ReadFloat(*v, PathOf(key), error_, out);
}

bool LayoutFieldReader::Positive(std::string_view key, float& out) {
    if (!Float(key, out)) return false;
    // FailAt returns false, so the whole expression is false when the check fails. By then out
    // already holds the refused number.
    return out > 0 || FailAt(key, "must be greater than 0");
}

bool LayoutFieldReader::NonNegative(std::string_view key, int& out) {
    if (!Int(key, out)) return false;
    return out >= 0 || FailAt(key, "must not be negative");
}

// A missing yaw means 0, and the value is reset first, so whatever the caller's variable held does
// not survive. A yaw that is present must still be a valid number.
bool LayoutFieldReader::OptionalYaw(float& yaw) {
    yaw = 0;
    return !Has("yaw") || Float("yaw", yaw);
}

bool LayoutFieldReader::Bool(std::string_view key, bool& out) {
    const Json* v = Required(key);
    if (!v) return false;
    if (!v->is_boolean()) return FailAt(key, "expected true or false");
    out = v->get<bool>();
    return true;
}

bool LayoutFieldReader::String(std::string_view key, std::string& out) {
    const Json* v = Required(key);
    if (!v || !ReadString(*v, PathOf(key), error_, out)) return false;
    // A required text that is present but empty is an error too, so names and model references
    // cannot be left blank.
    if (out.empty()) return FailAt(key, "must not be empty");
    return true;
}

// A floor point is written as two numbers, x and z, and gets height 0: [3, 5] becomes (3, 0, 5).
bool LayoutFieldReader::Point(std::string_view key, layout::Vector3& out) {
    const Json* v = Required(key);
    float xz[2];
    if (!v || !ReadNumbers(*v, PathOf(key), error_, xz, 2)) return false;
    out = {xz[0], 0, xz[1]};
    return true;
}

bool LayoutFieldReader::Vector(std::string_view key, layout::Vector3& out) {
    const Json* v = Required(key);
    float xyz[3];
    if (!v || !ReadNumbers(*v, PathOf(key), error_, xyz, 3)) return false;
    out = {xyz[0], xyz[1], xyz[2]};
    return true;
}

bool LayoutFieldReader::Colour(std::string_view key, layout::Colour& out) {
    const Json* v = Required(key);
    return v && ReadColour(*v, PathOf(key), error_, out);
}

bool LayoutFieldReader::Rect(std::string_view key, layout::Rect& out) {
    return Object(key, [&](const Json& value, const std::string& path) {
        // The nested reader writes to the same error string. If it finds an unknown field, the
        // Point calls below fail at once and that first message is kept.
        LayoutFieldReader r(value, path, error_, {"min", "max"});
        layout::Vector3 lo, hi;
        if (!r.Point("min", lo) || !r.Point("max", hi)) return false;
        // Equal edges are refused as well, so a rectangle that was read has a width and depth
        // above 0. The output is written only after this check.
        if (lo.x >= hi.x || lo.z >= hi.z) return r.Fail("min must lie below max on x and z");
        out = {lo.x, lo.z, hi.x, hi.z};
        return true;
    });
}

bool LayoutFieldReader::Volume(std::string_view key, layout::Volume& out) {
    return Object(key, [&](const Json& value, const std::string& path) {
        LayoutFieldReader r(value, path, error_, {"center", "size"});
        if (!r.Vector("center", out.center) || !r.Vector("size", out.size)) return false;
        // Zero is refused along with negative edges, so a flat box cannot be read as a volume. The
        // output may already be changed when this fails.
        if (out.size.x <= 0 || out.size.y <= 0 || out.size.z <= 0)
            return r.FailAt("size", "every edge must be longer than 0");
        return true;
    });
}

// Matches the text exactly, including case, and gives back the number paired with it. The names
// passed over are collected on the way, so the message can list all choices when none fits.
bool LayoutFieldReader::Enum(std::string_view key, int& out,
                             std::initializer_list<std::pair<std::string_view, int>> names) {
    const Json* v = Required(key);
    std::string text;
    if (!v || !ReadString(*v, PathOf(key), error_, text)) return false;
    std::string choices;
    for (const auto& [name, value] : names) {
        if (name == text) {
            out = value;
            return true;
        }
        choices += (choices.empty() ? "" : ", ") + std::string(name);
    }
    return FailAt(key, Quoted(text) + " is not one of " + choices);
}

// Passes each element on with its indexed path, such as "areas[2]", and stops at the first one
// that is refused. An empty list succeeds without calling the reader.
bool LayoutFieldReader::List(std::string_view key, const ElementReader& each) {
    const Json* v = Required(key);
    if (!v) return false;
    if (!v->is_array()) return FailAt(key, "expected a list");
    for (std::size_t i = 0; i < v->size(); ++i)
        if (!each((*v)[i], PathOf(key) + "[" + std::to_string(i) + "]")) return false;
    return true;
}

bool LayoutFieldReader::FixedList(std::string_view key, std::size_t count,
                                  const ElementReader& each) {
    const Json* v = Required(key);
    if (!v) return false;
    if (!v->is_array()) return FailAt(key, "expected a list");
    // The count is checked before any element is read, so a list of the wrong length is reported
    // as such and not as a fault in one of its entries.
    if (v->size() != count)
        return FailAt(key, "expected " + std::to_string(count) + " entries, found " +
                               std::to_string(v->size()));
    return List(key, each);
}

// Does not check that the value is an object; that is left to the callback, which does so by
// building a reader of its own on it.
bool LayoutFieldReader::Object(std::string_view key, const ElementReader& read) {
    const Json* v = Required(key);
    return v && read(*v, PathOf(key));
}

bool LayoutFieldReader::Ints(std::string_view key, std::vector<int>& out) {
    // Cleared first, so the list replaces old contents, defaults included, instead of adding to
    // them. If an element fails, the ones before it stay in the output.
    out.clear();
    return List(key, [&](const Json& value, const std::string& path) {
        int v = 0;
        if (!ReadInt(value, path, error_, v)) return false;
        out.push_back(v);
        return true;
    });
}

bool LayoutFieldReader::Bools(std::string_view key, std::vector<bool>& out) {
    out.clear();
    return List(key, [&](const Json& value, const std::string& path) {
        if (!value.is_boolean()) return Report(error_, path, "expected true or false");
        out.push_back(value.get<bool>());
        return true;
    });
}

bool LayoutFieldReader::Strings(std::string_view key, std::vector<std::string>& out) {
    out.clear();
    return List(key, [&](const Json& value, const std::string& path) {
        std::string s;
        if (!ReadString(value, path, error_, s)) return false;
        if (s.empty()) return Report(error_, path, "must not be empty");
        out.push_back(std::move(s));
        return true;
    });
}

// Elements are x and z pairs with the height set to 0, as in Point; a list of three numbers is
// refused here.
bool LayoutFieldReader::Points(std::string_view key, std::vector<layout::Vector3>& out) {
    out.clear();
    return List(key, [&](const Json& value, const std::string& path) {
        float xz[2];
        if (!ReadNumbers(value, path, error_, xz, 2)) return false;
        out.push_back({xz[0], 0, xz[1]});
        return true;
    });
}

// Elements carry their own height as the second of three numbers, so this suits offsets and
// markers that do not lie on the floor.
bool LayoutFieldReader::Vectors(std::string_view key, std::vector<layout::Vector3>& out) {
    out.clear();
    return List(key, [&](const Json& value, const std::string& path) {
        float xyz[3];
        if (!ReadNumbers(value, path, error_, xyz, 3)) return false;
        out.push_back({xyz[0], xyz[1], xyz[2]});
        return true;
    });
}
