/*
 * Checks how texts are cut into words, how fields are packed into one line with "|" between them,
 * and how parts are joined. Words and fields count from 1, and an index outside the text gives an
 * empty string. Joining and extracting belong together: what stJoinBars writes must come back
 * field by field from the extract functions. The tests are parameterised through LocaleCases, and
 * their expected values are the same for every parameter.
 */
#include "common/text/words.h"
#include "tests/common/locale_cases.h"

#include <gtest/gtest.h>

namespace {
class Words : public LocaleCases {};
QA_LOCALE_CASES(Words);
}  // namespace

TEST_P(Words, WordsAndPositions) {
    const QString t = "  one,,two  three ";
    EXPECT_EQ(stWordCount(t, " ,"), 3);
    EXPECT_EQ(stWordCount("", " ,"), 0);
    EXPECT_EQ(stWordCount(" ,, ", " ,"), 0);
    // Without delimiters the whole text is one word.
    EXPECT_EQ(stWordCount("a", ""), 1);
    EXPECT_EQ(stExtractWord(1, t, " ,"), "one");
    EXPECT_EQ(stExtractWord(2, t, " ,"), "two");
    EXPECT_EQ(stExtractWord(3, t, " ,"), "three");
    EXPECT_EQ(stExtractWord(4, t, " ,"), "");
    EXPECT_EQ(stExtractWord(0, t, " ,"), "");
    EXPECT_EQ(stExtractWord(-1, t, " ,"), "");
    int pos = -5;
    EXPECT_TRUE(stWordPosition(2, t, " ,", pos));
    // Two spaces, "one" and two commas fill positions 1 to 7, so "two" starts at 8.
    EXPECT_EQ(pos, 8);
    EXPECT_FALSE(stWordPosition(4, t, " ,", pos));
    EXPECT_FALSE(stWordPosition(0, t, " ,", pos));
    EXPECT_EQ(stExtractWordEq(2, "Key=Value"), "Value");
    // A delimiter at the start makes no empty word, so with an empty key the value is word 1.
    EXPECT_EQ(stExtractWordEq(1, "=Value"), "Value");

    QStringList list{"old"};
    // This set names the characters that belong to words, not the delimiters, so the digits
    // separate as well. The old content of the list is replaced.
    stSplitToSL("ab12, c-d", list, stCharRange('a', 'z'));
    EXPECT_EQ(list, QStringList({"ab", "c", "d"}));
    // Empty items are not skipped: two joining spaces and the item's own one make three.
    EXPECT_EQ(stSLToStrSpaced({"a", "", " b"}), "a   b");
    EXPECT_EQ(stSLToStrSpaced({}), "");
}

TEST_P(Words, FieldLines) {
    // Blank fields are written as one space. Left empty, two bars would meet and count as one
    // separator, and "Apt 2" would be read as field 2 instead of 3.
    const QString line = stJoinBars({"12", "", "Apt 2", "."});
    EXPECT_EQ(line, "12| |Apt 2| ");
    EXPECT_EQ(stExtractBarField(1, line), "12");
    EXPECT_EQ(stExtractBarField(2, line), " ");
    EXPECT_EQ(stExtractBarField(3, line), "Apt 2");
    EXPECT_EQ(stExtractBarField(4, line), " ");
    // An empty result means there is no such field, while a blank field gives a space.
    EXPECT_EQ(stExtractBarField(5, line), "");
    EXPECT_EQ(stExtractBarField(0, line), "");
    // A bar at the start does count: it stands for a blank first field.
    EXPECT_EQ(stExtractBarField(1, "|x|y"), " ");
    EXPECT_EQ(stExtractBarField(2, "|x|y"), "x");
    EXPECT_EQ(stExtractBarField(2, "a||c"), "c");  // a run of "|" is one separator
    EXPECT_EQ(stExtractBarField(1, " .,"), "");
    EXPECT_EQ(stJoinBars({}), "");
    EXPECT_EQ(stJoinBars({" a "}), " a ");  // not trimmed

    // Mended: a "|" inside a field is written as "/", so later fields keep their place.
    const QString tenant = stJoinBars({"A|B", "1500", "True"});
    EXPECT_EQ(tenant, "A/B|1500|True");
    EXPECT_EQ(stExtractBarField(2, tenant), "1500");

    // Each read moves index on by one, so the order of these calls matters: 5 is read at 1, True
    // at 2 and abc at 3.
    int index = 1;
    EXPECT_EQ(stExtractNextBarFieldDbl(index, "5|True|abc"), 5.0);
    EXPECT_TRUE(stExtractNextBarFieldBool(index, "5|True|abc"));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(stExtractNextBarField(index, "5|True|abc"), "abc");
    EXPECT_EQ(index, 4);
    EXPECT_EQ(stExtractNextBarField(index, " "), "");  // blank line: index stays
    EXPECT_EQ(index, 4);
    index = 2;
    EXPECT_EQ(stExtractNextBarFieldDbl(index, "x| |$1,250.50"), 0.0);  // a blank field reads as 0
    // The currency sign and the thousands comma are dropped before the number is read.
    EXPECT_EQ(stExtractNextBarFieldDbl(index, "x| |$1,250.50"), 1250.5);
    index = 1;
    EXPECT_FALSE(stExtractNextBarFieldBool(index, "Yes|x"));
    index = 1;
    EXPECT_TRUE(stExtractNextBarFieldBool(index, " TRUE |x"));

    // The spaces after the removed bar go too. Without a bar the text stays whole.
    EXPECT_EQ(stDeleteFirstBarField("ab| cd|ef"), "cd|ef");
    EXPECT_EQ(stDeleteFirstBarField("abc"), "abc");
    EXPECT_EQ(stDeletePrefixTrimLeft("Re:", "Re:  subject"), "subject");
    EXPECT_EQ(stDeletePrefixTrimLeft("re:", "Re:  subject"), "Re:  subject");
}

TEST_P(Words, Joins) {
    // Parts that are blank in the sense of stBlank, such as "." or ",", are left out together with
    // their separator.
    EXPECT_EQ(stJoinCommas({"Main St", "", "Apt 2"}), "Main St, Apt 2");
    EXPECT_EQ(stJoinCommas({" ", "."}), "");
    EXPECT_EQ(stJoinSemicolons({"a", " ", "b"}), "a;b");
    EXPECT_EQ(stJoinSpaces({"a", ",", "b", ""}), "a b");
    // Here an empty middle part keeps its separator, hence two spaces. Spaces at the start are
    // removed, as the next call shows.
    EXPECT_EQ(stJoin3Spaced("Springfield,", "", "IL"), "Springfield,  IL");
    EXPECT_EQ(stJoin3Spaced("", "", "IL"), "IL");
}
