/*
 * Opens the string list dialog for real and works it from inside its own modal loop. A test first
 * registers a callback with whenModalOfClass, then calls the function that shows the dialog. That
 * call returns only once the callback has closed the dialog, so the order cannot be swapped. What
 * the callback sees is mostly copied to locals and checked after the return. Printing goes to a
 * recorder in the fixture instead of a printer.
 */
#include "common/common_hooks.h"
#include "common/services.h"
#include "common/ui/string_list_viewer.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The arguments of the latest print call, while calls counts them all. The memo stays without a
// value when the caller passes none, which differs from passing an empty text.
struct Printed {
    int calls = 0;
    QString title;
    std::optional<QString> memo;
    QStringList lines;
};

class Viewer : public testing::Test {
protected:
    void SetUp() override {
        // The lambda captures this fixture, so it is set again for each test and records into that
        // test's own object.
        commonServices().upward.printSL = [this](const QString& title, const std::optional<QString>& memo,
                                                 const QStringList& lines) {
            ++printed.calls;
            printed.title = title;
            printed.memo = memo;
            printed.lines = lines;
        };
    }
    static StringList numbered(int n) {
        StringList sl;
        for (int i = 1; i <= n; ++i)
            sl.add(QStringLiteral("Line %1 of the list").arg(i));
        return sl;
    }
    Printed printed;
};

// The object name and the type must both match a child widget. findChild gives null otherwise, and
// the callers here use the pointer at once.
template <typename T>
T* child(QWidget* w, const char* name) {
    return w->findChild<T*>(QString::fromLatin1(name));
}

// An empty memo gives a list of one empty string, not an empty list, because split keeps the empty
// part.
QStringList memoLines(QWidget* w) { return child<QPlainTextEdit>(w, "Memo")->toPlainText().split('\n'); }

void click(QWidget* w, const char* button) { child<QPushButton>(w, button)->click(); }

QString saveGrab(QWidget* w, const QString& name) {
    const QString dir = testHome() + "/grabs";
    QDir().mkpath(dir);
    const QString path = dir + "/" + name + ".png";
    w->grab().save(path);
    // With QA_KEEP_GRABS set to a folder, a copy of the picture outlives the test home.
    // QFile::copy does not replace an existing file, so an older picture of the same name stays.
    if (const char* keep = std::getenv("QA_KEEP_GRABS")) {
        QDir().mkpath(keep);
        QFile::copy(path, QString(keep) + "/" + name + ".png");
    }
    return path;
}

}  // namespace

// An empty list is reported by a message, yet the dialog still opens and its OKBtn still answers
// true.
TEST_F(Viewer, EmptyListIsReportedThenShown) {
    bool shown = false;
    whenModalOfClass<TShowSLFm>([&](TShowSLFm* fm) {
        shown = true;
        EXPECT_EQ(fm->windowTitle(), "Check");
        EXPECT_TRUE(child<QPlainTextEdit>(fm, "Memo")->toPlainText().isEmpty());
        click(fm, "OKBtn");
    });
    EXPECT_TRUE(slShowSL("Check", "", StringList(), viNotBeep));
    EXPECT_TRUE(shown);
    EXPECT_EQ(testMessages().texts(), QStringList({"ShowStringList, SL.Count = 0"}));
}

// In this button set OKBtn closes and CancelBtn carries "&Print", so clicking CancelBtn prints and
// keeps the dialog open. Escape keeps it open too, and the separate PrintBtn is hidden.
TEST_F(Viewer, ClosePrintButtonsEscapeAndPrint) {
    const StringList sl = numbered(3);
    QString okText, cancelText;
    bool printHidden = false, openAfterEscape = false, openAfterPrint = false;
    int printedBeforeClose = 0;
    whenModalOfClass<TShowSLFm>([&](TShowSLFm* fm) {
        okText = child<QPushButton>(fm, "OKBtn")->text();
        cancelText = child<QPushButton>(fm, "CancelBtn")->text();
        printHidden = child<QPushButton>(fm, "PrintBtn")->isHidden();
        sendKey(fm, Qt::Key_Escape);
        openAfterEscape = fm->isVisible();
        click(fm, "CancelBtn");  // "&Print"
        openAfterPrint = fm->isVisible();
        // Read before the closing click, so that nothing the closing does can enter the count.
        printedBeforeClose = printed.calls;
        click(fm, "OKBtn");
    });
    EXPECT_TRUE(slShowSL("Results", "Three lines", sl, viNotBeep));
    EXPECT_EQ(okText, "Cl&ose");
    EXPECT_EQ(cancelText, "&Print");
    EXPECT_TRUE(printHidden);
    EXPECT_TRUE(openAfterEscape);
    EXPECT_TRUE(openAfterPrint);
    EXPECT_EQ(printedBeforeClose, 1);
    EXPECT_EQ(printed.title, "Results");
    EXPECT_FALSE(printed.memo.has_value());
    EXPECT_EQ(printed.lines, sl.lines());
}

TEST_F(Viewer, OkCancelSetAnswersEscapeWithFalse) {
    const StringList sl = numbered(2);
    bool printHidden = false;
    whenModalOfClass<TShowSLFm>([&](TShowSLFm* fm) {
        printHidden = child<QPushButton>(fm, "PrintBtn")->isHidden();
        EXPECT_EQ(child<QPushButton>(fm, "OKBtn")->text(), "&OK");
        EXPECT_EQ(child<QPushButton>(fm, "CancelBtn")->text(), "&Cancel");
        // No click follows, so Escape itself has to end the dialog, or the call below would not
        // return.
        sendKey(fm, Qt::Key_Escape);
    });
    EXPECT_FALSE(ShowStringList(ShowOkCancel, "Pick", "", sl, viNotBeep, false, NotShowLineCount));
    EXPECT_TRUE(printHidden);
}

// With all three buttons in use, PrintBtn prints and CancelBtn really cancels, answering false.
// Escape must leave the dialog open here, unlike in the set with only OK and Cancel.
TEST_F(Viewer, PrintOkCancelShowsPrintAndEscapeDoesNothing) {
    const StringList sl = numbered(2);
    bool printShown = false, openAfterEscape = false;
    whenModalOfClass<TShowSLFm>([&](TShowSLFm* fm) {
        printShown = !child<QPushButton>(fm, "PrintBtn")->isHidden();
        sendKey(fm, Qt::Key_Escape);
        openAfterEscape = fm->isVisible();
        click(fm, "PrintBtn");
        click(fm, "CancelBtn");
    });
    EXPECT_FALSE(ShowStringList(ShowPrintOkCancel, "Pick", "", sl, viNotBeep, false, NotShowLineCount));
    EXPECT_TRUE(printShown);
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(printed.calls, 1);
}

TEST_F(Viewer, LineNumbersAndNumbersFromTheList) {
    StringList sl;
    for (int i = 1; i <= 12; ++i)
        sl.add("text", i * 100);
    EXPECT_EQ(TShowSLFm::memoLine(sl, 11, ShowLineCountBase1, false), " 12  text");
    EXPECT_EQ(TShowSLFm::memoLine(sl, 11, ShowLineCountBase0, false), " 11  text");
    EXPECT_EQ(TShowSLFm::memoLine(sl, 0, ShowLineCountBase0, false), "  0  text");
    EXPECT_EQ(TShowSLFm::memoLine(sl, 11, NotShowLineCount, true), "text   1200");
    // The line number is right-aligned to three places and followed by two blanks. The number from
    // the list comes three blanks after the text and is not aligned: 300 and 1200 start at the
    // same column.
    EXPECT_EQ(TShowSLFm::memoLine(sl, 2, ShowLineCountBase1, true), "  3  text   300");

    QStringList shown;
    QString header;
    whenModalOfClass<TShowSLFm>([&](TShowSLFm* fm) {
        shown = memoLines(fm);
        header = child<QLabel>(fm, "HeaderLbl")->text();
        click(fm, "CancelBtn");  // prints
        click(fm, "OKBtn");
    });
    EXPECT_TRUE(ShowStringList(ShowClosePrint, "Numbered", "  ", sl, viNotBeep, true, ShowLineCountBase1));
    ASSERT_EQ(shown.size(), 12);
    EXPECT_EQ(shown[11], " 12  text   1200");
    EXPECT_EQ(header, "Numbered");  // a blank header repeats the caption
    EXPECT_EQ(printed.lines, shown);  // what is printed is the memo, numbers included
    EXPECT_EQ(printed.title, "Numbered");
}

TEST_F(Viewer, HookShowsTheViewer) {
    installStringListViewer();
    QStringList shown;
    whenModalOfClass<TShowSLFm>([&](TShowSLFm* fm) {
        shown = memoLines(fm);
        click(fm, "OKBtn");
    });
    // An unset hook must end the test here, before the next line calls it.
    ASSERT_TRUE(commonHooks().showStringList);
    EXPECT_TRUE(commonHooks().showStringList("Paths", "Where things are", {"a", "b"}, false));
    EXPECT_EQ(shown, QStringList({"a", "b"}));
}

// Empty and blank entries are dropped, and the others keep their order.
TEST_F(Viewer, ArrayShowsOnlyNonBlankTexts) {
    QStringList shown;
    whenModalOfClass<TShowSLFm>([&](TShowSLFm* fm) {
        shown = memoLines(fm);
        click(fm, "OKBtn");
    });
    EXPECT_TRUE(slShowArr("Errors", "", {"first", "  ", "", "second"}, viNotBeep));
    EXPECT_EQ(shown, QStringList({"first", "second"}));
}

TEST_F(Viewer, GrabOfTwentyLines) {
    const StringList sl = numbered(20);
    QImage grabbed;
    QString path;
    QSize size;
    whenModalOfClass<TShowSLFm>([&](TShowSLFm* fm) {
        size = fm->size();
        path = saveGrab(fm, "string_list_viewer_20_lines");
        // The picture is read back from disk, so the checks below cover the written PNG and not
        // just the widget.
        grabbed = QImage(path);
        click(fm, "OKBtn");
    });
    EXPECT_TRUE(ShowStringList(ShowClosePrint, "Twenty Lines", "The lines of the check", sl, viNotBeep, false,
                               ShowLineCountBase1));
    EXPECT_EQ(size, QSize(627, 539));
    ASSERT_FALSE(grabbed.isNull()) << path.toStdString();
    // A grab measures the widget size times the device pixel ratio, so the two sizes agree only at
    // ratio 1.
    EXPECT_EQ(grabbed.size(), QSize(627, 539));
    EXPECT_TRUE(hasSeveralColours(grabbed));
}
