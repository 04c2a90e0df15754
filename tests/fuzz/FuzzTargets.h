#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// What each fuzzer feeds its input to. The same functions run the checked-in corpora and the
// crashes once found as regression cases in the ordinary test suite, without a fuzzing compiler.
namespace fuzz {

// The input as the layout file.
void Layout(const uint8_t* data, size_t size);
// The input as a save store file, then as a preferences store file: opened, read key by key,
// listed and written as the game does.
void Stores(const uint8_t* data, size_t size);
// The input as a driver script: every line parsed, and each error made printable.
void Script(const uint8_t* data, size_t size);
// The input as a command line: arguments separated by NUL bytes.
void CommandLine(const uint8_t* data, size_t size);
// The input as a translation catalogue (.po): parsed, made a language's table and looked up
// key by key.
void Po(const uint8_t* data, size_t size);

// A fuzzer by its folder name under tests/fuzz/corpus: "layout", "stores", "script",
// "commandline", "po"; nullptr for another name.
using Target = void (*)(const uint8_t* data, size_t size);
Target ByName(std::string_view name);

}  // namespace fuzz
