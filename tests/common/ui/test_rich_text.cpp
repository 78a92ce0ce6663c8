/*
 * Checks the helpers that write styled lines into a QTextEdit, strip the styling, and save and
 * load the text as rich or plain files. Results are read in two ways: toPlainText() for the
 * characters, and runs() for weight and colour. The fixture initialises the editor before each
 * test, and tests that load a file back use a second editor so that nothing left in the first can
 * pass for loaded text. The last test checks that HelpBrowser neither follows links nor loads
 * resources.
 */
#include "common/files/files.h"
#include "common/files/folders.h"
#include "common/ui/rich_text.h"

#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTemporaryFile>
#include <QTextEdit>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// An invalid colour means that the text sets no foreground of its own.
struct TextRun {
    QString text;
    bool bold;
    QColor colour;
};

// The runs of text with their weight and colour, in order.
QList<TextRun> runs(const QTextDocument* doc) {
    QList<TextRun> r;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            // A fragment is a stretch of text in one character format. An empty block has none, so
            // the empty last block after a final newline adds no run.
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            // foreground() gives a default brush when none is set, and its colour would look like
            // a real black. Testing the property first keeps "no colour" apart from black.
            r.append({f.text(), cf.fontWeight() >= QFont::Bold,
                      cf.hasProperty(QTextFormat::ForegroundBrush) ? cf.foreground().color() : QColor()});
        }
    return r;
}

class RichText : public testing::Test {
protected:
    void SetUp() override { reInitEditor(&editor); }
    QTextEdit editor;
};

}  // namespace

TEST_F(RichText, BoldLineInColourThenTheEarlierStyle) {
    reAddLn(&editor, "Before");
    // The colour is 0xAARRGGBB: 0xFF008000 is opaque with red 0, green 0x80 and blue 0, the
    // QColor(0, 0x80, 0) expected below.
    reAddBoldLn(&editor, "Summary", 0xFF008000);
    reAddLn(&editor, "After");
    EXPECT_EQ(editor.toPlainText(), "Before\nSummary\nAfter\n");
    const QList<TextRun> r = runs(editor.document());
    ASSERT_EQ(r.size(), 3);
    EXPECT_FALSE(r[0].bold);
    EXPECT_TRUE(r[1].bold);
    EXPECT_EQ(r[1].text, "Summary");
    EXPECT_EQ(r[1].colour, QColor(0, 0x80, 0));
    EXPECT_FALSE(r[2].bold);
    EXPECT_EQ(r[2].colour, r[0].colour);
    // The current format is what the next inserted text gets, so these two lines show that the
    // bold line left the base font in place.
    EXPECT_EQ(editor.currentCharFormat().font().family(), "Arial");
    EXPECT_EQ(editor.currentCharFormat().font().pixelSize(), 14);
}

TEST_F(RichText, IndentedLine) {
    reAddIndentedLn(&editor, "x");
    EXPECT_EQ(editor.toPlainText(), "    x\n");
}

TEST_F(RichText, InitialisedEditorIsReadOnlyAndEmpty) {
    reAddLn(&editor, "old");
    // The second initialisation has to remove the text already there, not just set the properties
    // again.
    reInitEditor(&editor);
    EXPECT_TRUE(editor.isReadOnly());
    EXPECT_EQ(editor.focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(editor.toPlainText().isEmpty());
    EXPECT_EQ(editor.palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(RichText, PlainConversionKeepsTheCharacters) {
    reAddBoldLn(&editor, "Héading ½", 0xFFFF0000);
    // Two blanks and a tab, because a conversion by way of HTML could collapse them.
    reAddLn(&editor, "body  text\ttab");
    const QString before = editor.toPlainText();
    reConvertToPlainText(&editor);
    EXPECT_EQ(editor.toPlainText(), before);
    for (const TextRun& r : runs(editor.document())) {
        EXPECT_FALSE(r.bold) << r.text.toStdString();
        EXPECT_FALSE(r.colour.isValid()) << r.text.toStdString();
    }
}

TEST_F(RichText, RichRoundTripThroughTheTempHelpFile) {
    reAddBoldLn(&editor, "Cash Flow", 0xFF008000);
    reAddLn(&editor, "Plain words");
    QString pf;
    // pf is filled in by the call. The rich and plain kinds get different file names, so the
    // second save below changes pf as well.
    ASSERT_TRUE(reSaveToTempHelpFile(&editor, cfHelpBlobIsRte, pf));
    EXPECT_EQ(pf, paGetTempHelpPFFromHelpBlobIs(cfHelpBlobIsRte));
    EXPECT_TRUE(pf.endsWith("/Help.rte"));

    QTextEdit other;
    ASSERT_TRUE(reLoadFromRichFile(&other, pf));
    const QList<TextRun> r = runs(other.document());
    // Guards r[0] and r[1]. More runs are accepted, since the rich format may split the text
    // differently on loading.
    ASSERT_GE(r.size(), 2);
    EXPECT_EQ(r[0].text, "Cash Flow");
    EXPECT_TRUE(r[0].bold);
    EXPECT_EQ(r[0].colour, QColor(0, 0x80, 0));
    EXPECT_FALSE(r[1].bold);

    // The same styled editor saved as text leaves just the characters, with a newline after each
    // line.
    ASSERT_TRUE(reSaveToTempHelpFile(&editor, cfHelpBlobIsTxt, pf));
    EXPECT_TRUE(pf.endsWith("/Help.txt"));
    QFile f(pf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Cash Flow\nPlain words\n"));
    f.close();
    ASSERT_TRUE(reLoadFromTextFile(&other, pf));
    EXPECT_EQ(other.toPlainText(), "Cash Flow\nPlain words\n");
}

TEST_F(RichText, LoadFromListAndEmptyListEmpties) {
    reLoadFromSL(StringList{"one", "two"}, &editor);
    // A loaded list has newlines only between its lines, whereas reAddLn also ends the last one.
    EXPECT_EQ(editor.toPlainText(), "one\ntwo");
    reLoadFromSL(StringList(), &editor);
    EXPECT_TRUE(editor.toPlainText().isEmpty());
}

TEST(HelpBrowserTest, FollowsNoLinkAndLoadsNoResource) {
    HelpBrowser b;
    EXPECT_FALSE(b.openLinks());
    EXPECT_FALSE(b.openExternalLinks());
    EXPECT_TRUE(b.isReadOnly());
    // The file really exists and is flushed to disk, so an invalid result means that loading was
    // refused, not that there was nothing to load.
    QTemporaryFile secret;
    ASSERT_TRUE(secret.open());
    secret.write("secret");
    secret.flush();
    EXPECT_FALSE(b.loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(secret.fileName())).isValid());
    b.setHtml("<a href=\"https://example.com\">x</a>");
    EXPECT_TRUE(b.source().isEmpty());
}
