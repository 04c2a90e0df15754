#pragma once

#include <string>
#include <vector>

// Follows the parser while it builds a JSON document and remembers the first object that names
// a field twice, with the path of that object ("shops[1].areas[2]"). The parser itself would
// silently keep the last value.
class DuplicateFieldWatch {
  public:
    void ObjectStart() { frames_.push_back(Frame{false, 0, {}, {}}); }
    void ArrayStart() { frames_.push_back(Frame{true, 0, {}, {}}); }
    void Key(const std::string& key);
    void End();    // of an object or a list
    void Value();  // a plain value has been read

    bool Found() const { return !duplicate_.empty(); }
    // "shops[1].areas[2]: field "price" appears twice", or "" when none was found.
    const std::string& Message() const { return duplicate_; }

  private:
    struct Frame {
        bool array = false;
        std::size_t index = 0;
        std::string key;
        std::vector<std::string> keys;
    };

    void NextElement();
    std::string PathOfInnermost() const;

    std::vector<Frame> frames_;
    std::string duplicate_;
};
