/*
 * Feeds a raw byte buffer to the game's parsers and stores and drops what they return: an input
 * passes when the calls come back. ByName turns a name into one of five functions of the same
 * shape. Error texts, preference keys and translations also go through PrintableText, so it is
 * exercised along the way.
 */
#include "tests/fuzz/FuzzTargets.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ScriptCommand.h"
#include "engine/core/Log.h"
#include "engine/localization/PoFile.h"
#include "engine/localization/TranslationTable.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/SaveStore.h"
#include "engine/text/PrintableText.h"
#include "game/scenes/LayoutLoader.h"

namespace fuzz {

namespace {

// Messages about the input are expected by the thousand: keep them off the terminal.
struct QuietLog {
    QuietLog() {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    }
};

void Quiet() {
    static QuietLog quiet;
}

// One folder per process, emptied for every input.
const std::filesystem::path& Scratch() {
    static const std::filesystem::path folder = [] {
        // mkdtemp writes the real name over the X characters in place, hence a string that can be
        // changed, and creates the folder. The lambda runs once, so every later input reuses that
        // folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "critter-fuzz-XXXXXX");
        return std::filesystem::path(mkdtemp(pattern.data()) ? pattern : "critter-fuzz");
    }();
    return folder;
}

void Empty(const std::filesystem::path& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove_all(entry.path(), ec);
}

void WriteFile(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    // The temporary stream closes at the end of this statement, so the input is written out before
    // a store opens the file.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), size);
}

void PlaySaveStore(const std::filesystem::path& file) {
    engine::SaveStore store(file);
    int32_t gold = store.GetInt("GoldCoinNum", 0);
    for (const char* key : {"Shop", "WaiterOne", "WaiterTwo"}) store.GetBoolArray(key, {false});
    for (const char* key : {"ShopPrice", "AreaOne", "AreaTwo", "CounterOne", "CounterTwo"})
        store.GetIntArray(key, {0, 0});
    store.Entries();
    engine::SaveStore::Batch batch(store);
    // Halving stays within int32_t whatever number the file held.
    store.SetInt("GoldCoinNum", gold / 2);
    store.SetBoolArray("Shop", {true, false});
    batch.Commit();
    store.Entries();
}

void PlayPreferencesStore(const std::filesystem::path& file) {
    engine::PreferencesStore prefs(file);
    for (const char* key : {"Music", "Sound", "language", "Unlock", "Attend"}) prefs.GetInt(key, 1);
    prefs.GetString("signInTime");
    for (const auto& entry : prefs.Entries()) engine::PrintableText(entry.key);
    prefs.SetInt("Music", 0);
    prefs.DeleteKey("Attend");
}

}  // namespace

void Layout(const uint8_t* data, size_t size) {
    Quiet();
    std::string error;
    ParseLayout(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", &error);
    engine::PrintableText(error);
}

void Stores(const uint8_t* data, size_t size) {
    Quiet();
    const std::filesystem::path& folder = Scratch();
    // Anything an earlier input left here, side files of a store included, would make the run
    // depend on more than these bytes.
    Empty(folder);
    WriteFile(folder / "save.db", data, size);
    PlaySaveStore(folder / "save.db");
    WriteFile(folder / "prefs.db", data, size);
    PlayPreferencesStore(folder / "prefs.db");
    Empty(folder);
}

void Script(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    // Splits at newlines only, so NUL bytes and carriage returns stay in the line that Parse gets.
    for (std::string line; std::getline(in, line);) {
        std::string error;
        ScriptCommand::Parse(line, error);
        engine::PrintableText(error);
    }
}

void CommandLine(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"critter-clinic"};
    std::string word;
    // The loop stops at 64 words, the program name included, and the push after it adds one more,
    // so Parse gets at most 65. The bytes a, NUL, b give critter-clinic, a and b; an empty input
    // gives the program name and one empty argument.
    for (size_t i = 0; i < size && words.size() < 64; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word.push_back(static_cast<char>(data[i]));
        }
    }
    words.push_back(word);
    std::vector<char*> argv;
    // Pointers are taken only once words is complete: a later push_back could move the strings and
    // leave them dangling. The closing null is not counted in argc, as for main.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::string error;
    ::CommandLine::Parse(static_cast<int>(words.size()), argv.data(), error);
    engine::PrintableText(error);
}

void Po(const uint8_t* data, size_t size) {
    std::string error;
    auto catalogue =
        engine::PoFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (catalogue) {
        for (const char* field : {"Language", "X-Language-Name", "X-Font-Family"})
            engine::PrintableText(catalogue->Header(field));
        auto table = engine::TranslationTable::FromCatalogue(*catalogue, error);
        if (table) {
            // The keys looked up are the catalogue's own, and Find gives null where the table has
            // no text for one.
            for (const auto& entry : catalogue->Entries()) {
                if (const std::string* text = table->Find(entry.context))
                    engine::PrintableText(*text);
                table->Source(entry.context);
            }
        }
    }
    engine::PrintableText(error);
}

// A target added here must also be named in the value list of FuzzCorpusTest.cpp for its
// checked-in inputs to run there.
Target ByName(std::string_view name) {
    if (name == "layout") return Layout;
    if (name == "stores") return Stores;
    if (name == "script") return Script;
    if (name == "commandline") return CommandLine;
    if (name == "po") return Po;
    return nullptr;
}

}  // namespace fuzz
