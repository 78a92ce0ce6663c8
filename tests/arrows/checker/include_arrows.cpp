/*
 * Judges each #include by two folders, that of the including file and that of the included path. A
 * table text is parsed and cross-checked into a map from folder to allowed folders. The tree check
 * walks the top-level folders named there, sorts the sources it finds and passes each text to the
 * per-file check, which resolves both ends through folderOf and compares them. A bad table stops
 * at its first error, while violations are collected so that one run reports them together.
 */
#include "tests/arrows/checker/include_arrows.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Splits at runs of whitespace, so blank text gives an empty list. The table parser uses it both
// to refuse a folder name of two words and to read the allowed folders.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

bool readText(const std::filesystem::path& file, std::string& text) {
    // Binary mode keeps a "\r" at the end of a line. The table parser trims it away, and an
    // include ends at its closing delimiter, before the "\r".
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    // An empty file inserts no characters and sets the fail state of s, but str() still gives "",
    // so an empty file counts as read.
    s << in.rdbuf();
    text = s.str();
    return true;
}

// The include of a line: its path and whether it is in quotes; false when
// the line is no include directive.
bool includeOfLine(const std::string& line, std::string& path, bool& quoted) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#')
        return false;
    i = line.find_first_not_of(" \t", i + 1);
    static const std::string kInclude = "include";
    // compare() stops at the end of the line, so a short "#if" is merely unequal. A longer word
    // such as "#include_next" gets past this test and fails the next one, where "_" stands in
    // place of a delimiter.
    if (i == std::string::npos || line.compare(i, kInclude.size(), kInclude) != 0)
        return false;
    i = line.find_first_not_of(" \t", i + kInclude.size());
    if (i == std::string::npos || (line[i] != '"' && line[i] != '<'))
        return false;
    quoted = line[i] == '"';
    const auto end = line.find(quoted ? '"' : '>', i + 1);
    if (end == std::string::npos)
        return false;
    path = line.substr(i + 1, end - i - 1);
    return true;
}

}  // namespace

std::string TiaTable::folderOf(const std::string& path) const {
    // Cuts the path at its last "/", then at the one before. "analysis/core/prop_rec.h" tries
    // "analysis/core" and then "analysis"; "words.h" has no "/" and gives "". Stopping at slash 0
    // also keeps slash - 1 from wrapping around.
    auto slash = path.rfind('/');
    while (slash != std::string::npos && slash > 0) {
        const std::string folder = path.substr(0, slash);
        if (arrows.count(folder))
            return folder;
        slash = path.rfind('/', slash - 1);
    }
    return {};
}

std::vector<std::string> TiaTable::roots() const {
    std::set<std::string> out;
    // Without a "/" find() gives npos and the whole name is kept. "analysis/core" yields
    // "analysis" even when that has no line of its own.
    for (const auto& [folder, allowed] : arrows)
        out.insert(folder.substr(0, folder.find('/')));
    return {out.begin(), out.end()};
}

bool iaParseTable(const std::string& text, TiaTable& table, std::string& error) {
    table = TiaTable();
    std::istringstream in(text);
    int n = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++n;
        // Without a "#" the whole line is kept. Lines skipped as blank or comment have already
        // been counted in n, so messages match the file.
        const std::string line = trimmed(raw.substr(0, raw.find('#')));
        if (line.empty())
            continue;
        const auto colon = line.find(':');
        // A missing colon leaves the folder empty and ends in the error below, so colon + 1
        // further down is computed from a real position.
        const std::string folder = colon == std::string::npos ? std::string() : trimmed(line.substr(0, colon));
        if (folder.empty() || words(folder).size() != 1 || folder.front() == '/' || folder.back() == '/') {
            error = "table line " + std::to_string(n) + ": expected \"folder: allowed folders\", got \"" + line + "\"";
            return false;
        }
        if (table.arrows.count(folder)) {
            error = "table line " + std::to_string(n) + ": folder " + folder + " is listed twice";
            return false;
        }
        TiaAllowed allowed;
        allowed.tableLine = n;
        for (const auto& w : words(line.substr(colon + 1))) {
            if (w == "*")
                allowed.all = true;
            else
                allowed.folders.insert(w);
        }
        table.arrows[folder] = allowed;
    }
    // Runs after the last line is read, so that a folder may allow one listed further down.
    for (const auto& [folder, allowed] : table.arrows)
        for (const auto& target : allowed.folders)
            if (!table.arrows.count(target)) {
                error = "table line " + std::to_string(allowed.tableLine) + ": folder " + folder + " allows " + target +
                        ", which has no line of its own";
                return false;
            }
    // An empty table has no roots, and a tree check with it would pass without reading a file.
    if (table.arrows.empty()) {
        error = "the table lists no folder";
        return false;
    }
    return true;
}

bool iaLoadTable(const std::filesystem::path& file, TiaTable& table, std::string& error) {
    std::string text;
    if (!readText(file, text)) {
        error = "cannot read the table " + file.string();
        return false;
    }
    return iaParseTable(text, table, error);
}

std::string TiaViolation::text() const {
    return file + ":" + std::to_string(line) + ": #include \"" + include + "\" -> " + why;
}

std::vector<TiaViolation> iaCheckFile(const std::string& relPath, const std::string& text, const TiaTable& table,
                                      int* includesChecked) {
    std::vector<TiaViolation> out;
    const std::string from = table.folderOf(relPath);
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
        std::string path;
        bool quoted = false;
        if (!includeOfLine(line, path, quoted))
            continue;
        const std::string to = table.folderOf(path);
        if (!quoted && to.empty())
            continue;
        if (includesChecked)
            ++*includesChecked;
        std::string why;
        if (from.empty())
            why = "the folder of " + relPath + " has no line in the include table";
        else if (to.empty())
            why = "\"" + path + "\" is in no folder of the include table (write the path from the source root)";
        else if (to != from) {
            // at() finds its entry, since a non-empty from is a key of this map. Includes within
            // one folder need no arrow, but "analysis" and "analysis/core" count as two folders.
            const TiaAllowed& allowed = table.arrows.at(from);
            if (!allowed.all && !allowed.folders.count(to))
                why = from + " may not include " + to;
        }
        if (!why.empty())
            out.push_back({relPath, n, path, why});
    }
    return out;
}

TiaTreeResult iaCheckTree(const std::filesystem::path& root, const TiaTable& table) {
    namespace fs = std::filesystem;
    TiaTreeResult result;
    std::vector<std::string> files;
    for (const auto& top : table.roots()) {
        std::error_code ec;
        if (!fs::is_directory(root / top, ec))
            continue;
        // A failed start or a failed step sets ec and ends the loop; files gathered until then are
        // still checked.
        fs::recursive_directory_iterator it(root / top, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            const auto ext = it->path().extension();
            // Kept apart from ec, so that one entry whose type can't be read doesn't end the walk.
            std::error_code typeError;
            if ((ext == ".h" || ext == ".cpp") && it->is_regular_file(typeError))
                files.push_back(it->path().lexically_relative(root).generic_string());
        }
        if (ec)  // a folder that cannot be listed is not passed over in silence
            result.violations.push_back({top, 0, "", "cannot list the folder: " + ec.message()});
    }
    // The iterator's order is unspecified; sorting makes the report the same on each run.
    std::sort(files.begin(), files.end());
    for (const auto& rel : files) {
        std::string text;
        if (!readText(root / rel, text)) {
            result.violations.push_back({rel, 0, "", "cannot read the file"});
            continue;
        }
        ++result.filesChecked;
        auto found = iaCheckFile(rel, text, table, &result.includesChecked);
        result.violations.insert(result.violations.end(), found.begin(), found.end());
    }
    return result;
}
