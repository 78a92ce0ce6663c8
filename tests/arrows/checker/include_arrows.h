#pragma once
// The include-arrow check: reads every #include of the sources and refuses an
// include from one folder into another that the table of arrows does not allow
// (cmake/include_arrows.txt holds the project's table; its head says how it
// is read). Plain C++ on the standard library, so that it runs wherever the
// tests run.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

// The folders one folder may include.
struct TiaAllowed {
    bool all = false;               // "*": every folder
    std::set<std::string> folders;  // folders of the table
    int tableLine = 0;
};

struct TiaTable {
    std::map<std::string, TiaAllowed> arrows;  // by folder ("analysis/core")

    // The most specific folder of the table that holds the path ("" when
    // none). A path's folder is everything before its last "/".
    std::string folderOf(const std::string& path) const;
    // The table's top-level folders (the trees to check), sorted.
    std::vector<std::string> roots() const;
};

// Reads a table from its text; false and a message naming the table's line
// when a line is malformed, a folder is listed twice or an allowed folder has
// no line of its own.
bool iaParseTable(const std::string& text, TiaTable& table, std::string& error);
bool iaLoadTable(const std::filesystem::path& file, TiaTable& table, std::string& error);

struct TiaViolation {
    std::string file;     // relative to the checked root, with "/"
    int line = 0;         // 1-based
    std::string include;  // the include as written: "app/main_window.h"
    std::string why;

    // "analysis/pages/x.cpp:12: #include "app/main_window.h" -> <why>"
    std::string text() const;
};

// The includes of one file's text that the table refuses. An include in
// quotes is always checked; one in angle brackets only when it goes into a
// folder of the table (<QString> and <vector> are not ours).
// includesChecked, when given, counts the includes checked.
std::vector<TiaViolation> iaCheckFile(const std::string& relPath, const std::string& text, const TiaTable& table,
                                      int* includesChecked = nullptr);

struct TiaTreeResult {
    int filesChecked = 0;
    int includesChecked = 0;
    std::vector<TiaViolation> violations;  // in file order, then line order
};

// Checks every .h and .cpp below the table's top-level folders under root
// (folders that do not exist are skipped).
TiaTreeResult iaCheckTree(const std::filesystem::path& root, const TiaTable& table);
