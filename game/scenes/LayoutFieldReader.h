#pragma once

#include <functional>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/scenes/Layout.h"

// Reads one object of the layout file, field by field. It knows which fields the object may
// have, so a misspelt field is reported before the field it was meant to be goes missing.
//
// All readers of one file share one error text. The first problem found is written there as
// "<entry>: <message>" and every later read fails at once, so a broken file gives one message.
class LayoutFieldReader {
  public:
    using Json = nlohmann::ordered_json;
    // Reads one element of a list (or the value of a nested object) found at `path`.
    using ElementReader = std::function<bool(const Json& value, const std::string& path)>;

    LayoutFieldReader(const Json& value, std::string path, std::string& error,
                      std::initializer_list<std::string_view> fields);

    bool Ok() const { return error_.empty(); }
    bool Has(std::string_view key) const;
    const std::string& Path() const { return path_; }
    std::string PathOf(std::string_view key) const;

    // Required fields: each fails with "missing field" when absent.
    bool Int(std::string_view key, int& out);
    bool Float(std::string_view key, float& out);
    bool Bool(std::string_view key, bool& out);
    bool Positive(std::string_view key, float& out);  // greater than 0
    bool NonNegative(std::string_view key, int& out);
    // "yaw" in degrees about the vertical axis; 0 when absent.
    bool OptionalYaw(float& yaw);
    bool String(std::string_view key, std::string& out);
    bool Point(std::string_view key, layout::Vector3& out);   // [x, z] on the floor, y = 0
    bool Vector(std::string_view key, layout::Vector3& out);  // [x, y, z]
    bool Colour(std::string_view key, layout::Colour& out);
    bool Rect(std::string_view key, layout::Rect& out);      // {"min": [x, z], "max": [x, z]}
    bool Volume(std::string_view key, layout::Volume& out);  // {"center": [x,y,z], "size": [..]}
    bool Enum(std::string_view key, int& out,
              std::initializer_list<std::pair<std::string_view, int>> names);
    bool Ints(std::string_view key, std::vector<int>& out);
    bool Bools(std::string_view key, std::vector<bool>& out);
    bool Strings(std::string_view key, std::vector<std::string>& out);
    bool Points(std::string_view key, std::vector<layout::Vector3>& out);
    bool Vectors(std::string_view key, std::vector<layout::Vector3>& out);
    // A list whose length must be exactly `count`.
    bool FixedList(std::string_view key, std::size_t count, const ElementReader& each);
    bool List(std::string_view key, const ElementReader& each);
    bool Object(std::string_view key, const ElementReader& read);

    // Records a problem with this object (or, with a key, with one of its fields).
    bool Fail(const std::string& message);
    bool FailAt(std::string_view key, const std::string& message);

    // The same checks for a bare value, such as a list element.
    static bool ReadFloat(const Json& value, const std::string& path, std::string& error,
                          float& out);
    static bool ReadInt(const Json& value, const std::string& path, std::string& error, int& out);
    static bool ReadString(const Json& value, const std::string& path, std::string& error,
                           std::string& out);
    static bool ReadNumbers(const Json& value, const std::string& path, std::string& error,
                            float* out, std::size_t count);
    static bool ReadColour(const Json& value, const std::string& path, std::string& error,
                           layout::Colour& out);
    static bool Report(std::string& error, const std::string& path, const std::string& message);

  private:
    const Json* Required(std::string_view key);

    const Json& value_;
    std::string path_;
    std::string& error_;
};
