// The include arrows: the sources against the project's table, and the check
// itself on small trees written into a temporary folder.
#include "tests/arrows/checker/include_arrows.h"
#include "tests/support/test_env.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// Both the table's path and the folders it names are resolved against this root.
const fs::path kSourceDir = QA_SOURCE_DIR;

TiaTable realTable() {
    TiaTable table;
    std::string error;
    // A non-fatal check, because ASSERT_TRUE can't be used in a function that returns a value.
    // After a failed load the test is marked as failed but goes on with whatever the table holds.
    EXPECT_TRUE(iaLoadTable(kSourceDir / "cmake/include_arrows.txt", table, error)) << error;
    return table;
}

// A tree of files (relative path, text) in a fresh temporary folder.
class ArrowTree {
public:
    // Each instance uses the same folder and empties it first, so that leftovers of an aborted run
    // can't be counted. Two instances must not be alive at once, or the second would wipe the
    // files of the first.
    ArrowTree() {
        m_root = fs::path(testHome().toStdString()) / "arrows";
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    ~ArrowTree() {
        std::error_code ec;
        // The overload with an error code reports a failed removal through ec; an exception
        // leaving a destructor would end the test program.
        fs::remove_all(m_root, ec);
    }
    // A copy would share the folder, and the first of the two to be destroyed would delete it
    // under the other.
    ArrowTree(const ArrowTree&) = delete;
    ArrowTree& operator=(const ArrowTree&) = delete;
    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((m_root / rel).parent_path());
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before a check reads it. Binary mode writes the newlines as given.
        std::ofstream(m_root / rel, std::ios::binary) << text;
    }
    const fs::path& root() const { return m_root; }

private:
    fs::path m_root;
};

// Joins the reports one per line, so that a test can compare texts, order and number in a single
// string.
std::string allTexts(const std::vector<TiaViolation>& violations) {
    std::string out;
    for (const auto& v : violations)
        out += v.text() + "\n";
    return out;
}

// Every include of the sources keeps to cmake/include_arrows.txt. On failure
// the message lists every include that breaks the table, file and line.
TEST(IncludeArrows, SourceTreeKeepsTheTable) {
    const TiaTable table = realTable();
    const TiaTreeResult result = iaCheckTree(kSourceDir, table);
    // These two lower bounds keep the test from passing on nothing. With a wrong source root the
    // table's folders would be skipped as missing, and the list of violations would be empty.
    EXPECT_GT(result.filesChecked, 200);
    EXPECT_GT(result.includesChecked, 1000);
    EXPECT_TRUE(result.violations.empty()) << result.violations.size() << " includes break cmake/include_arrows.txt:\n"
                                           << allTexts(result.violations);
}

// One include on the third line of one file, against the real table.
struct ArrowCase {
    // Relative to the tree's root. Its folder decides which line of the table applies.
    const char* file;
    const char* include;  // the directive as written
    // False stands for exactly one violation, true for none.
    bool allowed;
};

// The included files need not exist, as the check resolves paths by name alone. For
// "analysis/core/prop_rec.cpp" and "common/ui/grid_obj.h" it compares "analysis/core" with
// "common/ui", so the row depends on the arrows of analysis/core and not on those of analysis. In
// the last rows <QWidget> passes because it leads to no folder of the table, while "property.h" in
// quotes is refused for that same reason.
const ArrowCase kArrowCases[] = {
    // The GUI subsystems reach everything below them, one way (entry below
    // analysis; reports beside analysis, never its pages), never app.
    {"analysis/pages/apod_page.cpp", "#include \"app/main_window.h\"", false},
    {"analysis/pages/apod_page.cpp", "#include \"app/wiring/main_window_pages.h\"", false},
    {"analysis/pages/apod_page.cpp", "#include \"analysis/core/prop_rec.h\"", true},
    {"analysis/pages/apod_page.cpp", "#include \"reports/property/print_form.h\"", false},
    {"analysis/pages/apod_page.cpp", "#include \"entry/input_pages.h\"", true},
    {"analysis/pages/apod_page.cpp", "#include \"charts/chart_view.h\"", true},
    {"entry/input_pages.cpp", "#include \"analysis/pages/financing_page.h\"", false},
    {"entry/tax/cost_rec_chart.cpp", "#include \"charts/chart_view.h\"", true},
    {"reports/retire_report.cpp", "#include \"analysis/retire/retire_page.h\"", false},
    {"reports/retire_report.cpp", "#include \"analysis/core/retire_calc.h\"", true},
    {"reports/retire_report.cpp", "#include \"charts/chart_picture.h\"", true},
    {"reports/retire_report.cpp", "#include \"entry/page_movers.h\"", false},
    {"spreadsheets/view/spreadsheet_page.h", "#include \"analysis/pages/apod_page.h\"", false},
    {"charts/chart_view.cpp", "#include \"analysis/charts/main_charts.h\"", false},
    {"analysis/pages/apod_page.cpp", "#include \"common/ui/grid_obj.h\"", true},
    {"entry/mortgage/loan_editor.cpp", "#include \"app/cf_recs.h\"", false},
    {"entry/mortgage/loan_editor.cpp", "#include \"state/cf_rec.h\"", true},
    {"reports/property/cover_photo_pages.cpp", "#include \"database/agent.h\"", true},
    {"spreadsheets/view/spreadsheet_page.h", "#include \"app/main_refresh.h\"", false},
    // The most specific folder wins: analysis/core is headless.
    {"analysis/core/prop_rec.cpp", "#include \"analysis/pages/apod_page.h\"", false},
    {"analysis/core/prop_rec.cpp", "#include \"common/ui/grid_obj.h\"", false},
    {"analysis/core/prop_rec.cpp", "#include \"spreadsheets/sheet_rows.h\"", true},
    {"analysis/core/prop_rec.cpp", "#include \"spreadsheets/view/spreadsheet_page.h\"", false},
    {"analysis/core/prop_rec.cpp", "#include \"state/cf_rec.h\"", true},
    // The layers below the GUI.
    {"model/property.cpp", "#include \"common/text/words.h\"", true},
    {"model/property.cpp", "#include \"database/db_obj.h\"", false},
    {"model/property.cpp", "#include \"common/picture/picture_decode.h\"", false},
    {"database/agent.cpp", "#include \"common/picture/picture_decode.h\"", true},
    {"database/agent.h", "#include \"app/agent.h\"", false},
    {"database/tools/qa_dbgen.cpp", "#include \"database/blank_db.h\"", true},
    {"reports/engine/rp_base.cpp", "#include \"common/picture/picture_decode.h\"", true},
    {"reports/engine/rp_base.cpp", "#include \"reports/property/print_form.h\"", false},
    {"reports/engine/rp_base.cpp", "#include \"model/property.h\"", false},
    {"common/text/words.cpp", "#include \"model/property.h\"", false},
    {"common/text/words.cpp", "#include \"common/ui/grid_obj.h\"", false},
    {"common/ui/grid_obj.cpp", "#include \"common/files/ini.h\"", true},
    {"common/ui/images.cpp", "#include \"common/picture/picture_decode.h\"", true},
    {"common/picture/picture_decode.cpp", "#include \"common/ui/images.h\"", false},
    {"model/ui/rent_roll_grid.cpp", "#include \"common/ui/grid_obj.h\"", true},
    {"model/ui/rent_roll_grid.cpp", "#include \"database/db_obj.h\"", false},
    {"app/wiring/entry_points.cpp", "#include \"entry/mortgage/loan_editor.h\"", true},
    {"app/main_window.cpp", "#include \"app/wiring/main_window_pages.h\"", true},
    // How an include is written.
    {"analysis/pages/apod_page.cpp", "  #  include   \"app/main_window.h\"  // spaced", false},
    {"analysis/pages/apod_page.cpp", "#include <app/main_window.h>", false},
    {"analysis/pages/apod_page.cpp", "#include <QWidget>", true},
    {"analysis/pages/apod_page.cpp", "// #include \"app/main_window.h\" (a comment)", true},
    {"model/property.cpp", "#include \"property.h\"", false},
    {"model/property.cpp", "#include \"tests/support/test_env.h\"", false},
};

// Writes each case as a tree of a single file. Its second line includes common/messages.h, so each
// folder used in the cases must be allowed to include common; otherwise an allowed case would show
// one violation and a refused case two.
TEST(IncludeArrows, FixtureTreeFailsOnForbiddenIncludesAndPassesOnAllowedOnes) {
    const TiaTable table = realTable();
    for (const ArrowCase& c : kArrowCases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.include);
        // Declared inside the loop, so that it is destroyed before the next case and filesChecked
        // stays at 1.
        ArrowTree tree;
        tree.write(c.file, std::string("// a file of the fixture\n#include \"common/messages.h\"\n") + c.include +
                               "\n\nint x = 0;\n");
        const TiaTreeResult result = iaCheckTree(tree.root(), table);
        EXPECT_EQ(result.filesChecked, 1);
        if (c.allowed) {
            EXPECT_TRUE(result.violations.empty()) << allTexts(result.violations);
            continue;
        }
        // Fatal, because front() on an empty list is undefined.
        ASSERT_EQ(result.violations.size(), 1u);
        const TiaViolation& v = result.violations.front();
        EXPECT_EQ(v.file, c.file);
        // The fixture puts two lines before the directive, and lines count from 1.
        EXPECT_EQ(v.line, 3);
        const std::string text = v.text();
        // rfind() from position 0 can match just at the start, which makes this a test of the
        // prefix. The reason after the arrow is left open, since it differs between the cases.
        EXPECT_EQ(text.rfind(std::string(c.file) + ":3: #include \"" + v.include + "\" -> ", 0), 0u) << text;
        // The reported path must be a part of the directive as written. This holds for quotes,
        // angle brackets and extra spaces alike.
        EXPECT_NE(std::string(c.include).find(v.include), std::string::npos) << text;
    }
}

TEST(IncludeArrows, ATreeReportsEveryForbiddenIncludeWithItsFileAndLine) {
    const TiaTable table = realTable();
    ArrowTree tree;
    // No line of the table is as specific as analysis/pages, so the file belongs to "analysis" and
    // its own header passes as an include within one folder. The two refused includes stand around
    // an allowed one, which shows that the check goes on after a violation.
    tree.write("analysis/pages/roi_page.cpp", "#include \"analysis/pages/roi_page.h\"\n"
                                              "\n"
                                              "#include \"app/main_window.h\"\n"
                                              "#include \"common/text/words.h\"\n"
                                              "#include \"app/cf_recs.h\"\n");
    tree.write("analysis/pages/roi_page.h", "#pragma once\n#include \"analysis/core/roi_view_model.h\"\n");
    tree.write("analysis/core/roi_view_model.h", "#pragma once\n#include \"model/property.h\"\n");
    tree.write("model/property.h", "#pragma once\n#include \"common/text/words.h\"\n#include \"common/ui/images.h\"\n");
    tree.write("model/notes.txt", "#include \"app/main_window.h\"\n");  // not a source
    const TiaTreeResult result = iaCheckTree(tree.root(), table);
    EXPECT_EQ(result.filesChecked, 4);
    // Four from roi_page.cpp, one each from the two headers under analysis and two from
    // model/property.h. The directive in notes.txt isn't counted, as the walk takes just .h and
    // .cpp.
    EXPECT_EQ(result.includesChecked, 8);
    // The order is fixed: files are sorted by path, which puts analysis before model, and lines
    // follow within each file.
    EXPECT_EQ(allTexts(result.violations),
              "analysis/pages/roi_page.cpp:3: #include \"app/main_window.h\" -> analysis may not include app\n"
              "analysis/pages/roi_page.cpp:5: #include \"app/cf_recs.h\" -> analysis may not include app\n"
              "model/property.h:3: #include \"common/ui/images.h\" -> model may not include common/ui\n");
}

TEST(IncludeArrows, TheTableIsReadOnlyWhenEveryLineMakesSense) {
    // Each bad text trips a different check or a different part of one. "model common" lacks the
    // colon, whereas "two words: common" has it but names two words as its folder. The line
    // numbers in the messages include blank and comment lines.
    struct {
        const char* text;
        const char* error;  // "" when the table is good
    } cases[] = {
        {"# a comment\ncommon: common\nmodel: common  # trailing comment\n\napp: *\n", ""},
        {"common:\nmodel common\n", "table line 2: expected \"folder: allowed folders\", got \"model common\""},
        {"common: common\ncommon: model\nmodel: common\n", "table line 2: folder common is listed twice"},
        {"common: common\nmodel: comon\n", "table line 2: folder model allows comon, which has no line of its own"},
        {"two words: common\ncommon:\n",
         "table line 1: expected \"folder: allowed folders\", got \"two words: common\""},
        {"# only comments\n\n", "the table lists no folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh for each case, since a successful parse leaves the error string as it was and an
        // old message would make the next good table fail the comparison.
        TiaTable table;
        std::string error;
        // The expected result follows from the expected message: an empty one means that the parse
        // must succeed.
        EXPECT_EQ(iaParseTable(c.text, table, error), std::string(c.error).empty());
        EXPECT_EQ(error, c.error);
    }
    TiaTable table;
    std::string error;
    EXPECT_FALSE(iaLoadTable(kSourceDir / "cmake/no_such_table.txt", table, error));
    // Compares just the fixed part, because the rest of the message is a path that depends on the
    // machine.
    EXPECT_NE(error.find("cannot read the table"), std::string::npos) << error;

    // A file below a listed folder but in none of its own: every include is refused.
    ASSERT_TRUE(iaParseTable("common: common\nanalysis/core: common\n", table, error)) << error;
    const auto found =
        iaCheckFile("analysis/pages/x.cpp", "#include <vector>\n#include \"common/messages.h\"\n", table);
    EXPECT_EQ(allTexts(found), "analysis/pages/x.cpp:2: #include \"common/messages.h\" -> the folder of "
                               "analysis/pages/x.cpp has no line in the include table\n");
    // "analysis" is a root through analysis/core alone. The tree check therefore also reaches
    // files beside core, which are then reported as having no line.
    EXPECT_EQ(table.roots(), (std::vector<std::string>{"analysis", "common"}));
}

TEST(IncludeArrows, TheRealTableKnowsTheFoldersOfTheLayers) {
    const TiaTable table = realTable();
    // An exact list: a table that gains or loses a top-level folder needs the same change here.
    EXPECT_EQ(table.roots(), (std::vector<std::string>{"analysis", "app", "charts", "common", "database", "entry", "model",
                                                       "reports", "spreadsheets", "state"}));
    // The paths are resolved as text and need not exist. "analysis/pages/apod_page.h" falls back
    // to "analysis", while "common/ui/grid_obj.h" stops at the longer "common/ui".
    // "tests/app/first_start.h" gives "", because folders are matched from the start of the path
    // and the "app" in its middle doesn't count.
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"analysis/core/prop_rec.h", "analysis/core"},
        {"analysis/pages/apod_page.h", "analysis"},
        {"common/text/words.h", "common"},
        {"common/ui/grid_obj.h", "common/ui"},
        {"common/picture/picture_decode.h", "common/picture"},
        {"spreadsheets/view/page.h", "spreadsheets/view"},
        {"app/wiring/entry_points.h", "app"},
        {"words.h", ""},
        {"tests/app/first_start.h", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.folderOf(c.path), c.folder) << c.path;
}

}  // namespace
