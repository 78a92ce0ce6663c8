// Names, places and links.
#include "common/text/names.h"

#include <gtest/gtest.h>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

TEST(Names, ProperCase) {
    // Runs of spaces become one, points go, and brackets, "^", "|" and "`" part words as a space
    // does. Capitals already there stay, so "JOHN" is not lowered, but "and", "or" and "of" are
    // put in small letters.
    struct Row {
        const char* in;
        const char* out;
    } rows[] = {
        {"mcdonald o'brien-smith 5th ave ne", "McDonald O'brien-Smith 5th Ave Ne"},
        {"main st ", "Main St  "},
        {"", ""},
        {"123 n. main st.", "123 N Main St"},
        {"1st and 2nd of the year", "1st and 2nd of The Year"},
        {"JOHN AND MARY", "JOHN and MARY"},
        {"12ne corner", "12NE Corner"},
        {"100 sw  elm   OR oak", "100 Sw Elm or Oak"},
        {"100sw elm", "100SW Elm"},
        {"mary-jane mcx", "Mary-Jane McX"},
        {"[x] a^b|c`d", "X A B C D"},
        {"josé garcía ñandú", "José García ñandú"},  // letters above ASCII are kept, not cased
        {"東京 tower", "東京 Tower"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(stProperCase(u(r.in)), u(r.out)) << r.in;
}

TEST(Names, ProperCaseSteps) {
    QString t = "123 n. main st.";
    stTitleCaseWords(t);
    EXPECT_EQ(t, "123 N Main St");
    // The word "old" stays small because this step raises no plain words. It mends just the "Mc"
    // names and the letters behind a number.
    t = "old Mcdonald 3rd 7w";
    stFixNameWords(t);
    EXPECT_EQ(t, "old McDonald 3rd 7W");
    // The last hyphen has no letter after it, so the step must stop at the end of the text. The
    // first "a" follows no hyphen and stays small.
    t = "a-b--c-";
    stUpCaseAfterHyphen(t);
    EXPECT_EQ(t, "a-B--C-");

    // The M must already be a capital: "mcdonald" is left alone, so this step has to come after
    // the words were title-cased. "Mc" and "Mc1" have no letter to raise.
    struct Row {
        const char* in;
        const char* out;
    } mc[] = {
        {"Mcdonald", "McDonald"}, {"Mc", "Mc"}, {"mcdonald", "mcdonald"}, {"McDonald", "McDonald"}, {"Mc1", "Mc1"}};
    for (const Row& r : mc) {
        QString w = r.in;
        stFixMcName(w);
        EXPECT_EQ(w, r.out) << r.in;
    }
    // Compass letters next to a number are raised, while the ordinal endings in "1st" and "22nd"
    // stay small. Letters without a number ("ne") are left alone, and "n12" comes out with its
    // number first.
    Row oc[] = {{"12ne", "12NE"}, {"12n", "12N"}, {"5sw", "5SW"}, {"1st", "1st"}, {"22nd", "22nd"}, {"12NE", "12NE"},
                {"12x", "12x"},   {"1a2", "1a2"}, {"n12", "12N"}, {"ne", "ne"},   {"", ""},         {"42", "42"}};
    for (const Row& r : oc) {
        QString w = r.in;
        stFixOrdinalCompass(w);
        EXPECT_EQ(w, r.out) << r.in;
    }
}

TEST(Names, SingularAndPlural) {
    // Only a count of exactly 1 gives the singular, so 0 and -1 take the plural. A noun already in
    // the wanted form is not changed again ("Loans" stays), and the ending follows the case of the
    // noun, as in "UNITS" to "UNIT".
    struct Row {
        const char* noun;
        int count;
        const char* out;
    } rows[] = {
        {"Months", 1, "Month"},       {"Property", 2, "Properties"}, {"Unit", 0, "Units"},
        {"Units", -1, "Units"},       {"Years", 1, "Year"},          {"People", 1, "Person"},
        {"people", 1, "person"},      {"Properties", 1, "Property"}, {"companies", 1, "company"},
        {"Inches", 1, "Inch"},        {"copies", 1, "copy"},         {"Unit", 1, "Unit"},
        {"UNITS", 1, "UNIT"},         {"Person", 3, "People"},       {"year", 0, "years"},
        {"Purchase", 2, "Purchases"}, {"inch", 5, "inches"},         {"copy", 2, "copies"},
        {"Company", 9, "Companies"},  {"Loans", 2, "Loans"},         {"", 2, ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(stSingularPlural(r.noun, r.count), r.out) << r.noun << " " << r.count;

    EXPECT_EQ(stSingularPluralDbl("Year", 1), "Year");
    // Cutting off the fraction would make this 1 and give "Year". Rounded to the even number, 1.5
    // is 2 and 0.5 is 0, both plural.
    EXPECT_EQ(stSingularPluralDbl("Year", 1.5), "Years");
    EXPECT_EQ(stSingularPluralDbl("Year", 0.5), "Years");  // counts as 0
    EXPECT_EQ(stSingularPluralDbl("Years", 1.0), "Year");
}

TEST(Names, Ordinals) {
    // The last two digits come before the last one: 111 ends in 11 and takes "th", while 101 ends
    // in 01 and takes "st". The remainder of a negative int is negative in C++, so -1 needs its
    // sign set aside before the digits are compared.
    struct Row {
        int n;
        const char* out;
    } rows[] = {{1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},       {0, "0th"},   {11, "11th"},
                {12, "12th"},   {13, "13th"},   {21, "21st"},   {22, "22nd"},     {23, "23rd"}, {101, "101st"},
                {111, "111th"}, {112, "112th"}, {113, "113th"}, {1011, "1011th"}, {-1, "-1st"}, {-12, "-12th"}};
    for (const Row& r : rows)
        EXPECT_EQ(stIntToOrdinal(r.n), r.out) << r.n;
}

TEST(Places, ZipCodes) {
    // Five digits pass, and a hyphen behind them does no harm, but four digits or six are refused.
    struct Row {
        const char* word;
        bool zip;
    } rows[] = {{"62701", true}, {"6270", false},   {"627011", false}, {"62701-", true},
                {"IL", false},   {"A1234B5", true}, {"", false},       {"1234[", true}};
    for (const Row& r : rows)
        EXPECT_EQ(stIsZipCode(r.word), r.zip) << r.word;
}

TEST(Places, SplitCityStateZip) {
    // The line is read from its end: a zip if the last word looks like one, then one word as the
    // state, by code or by name, and the rest is the city. That is why "Kansas City Kansas" keeps
    // its first "Kansas". A hyphen in the city becomes a space, but the one in the zip stays.
    struct Row {
        const char* line;
        const char* city;
        const char* state;
        const char* zip;
    } rows[] = {
        {"Springfield IL 62701", "Springfield", "IL", "62701"},
        {"Dallas, Texas 75201", "Dallas", "TX", "75201"},
        {"St. Louis mo 63101", "St. Louis", "MO", "63101"},
        {"Washington D.C. 20001", "Washington", "DC", "20001"},
        {"New York NY 10001", "New York", "NY", "10001"},
        {"Springfield IL 62701-1234", "Springfield", "IL", "62701-1234"},
        {"Springfield, IL, 62701-1234  ", "Springfield", "IL", "62701-1234"},
        {"", "", "", ""},
        {"Boise", "Boise", "", ""},
        {"Portland OR", "Portland", "OR", ""},
        {"Kansas City Kansas", "Kansas City", "KS", ""},
        {"Walla-Walla wa 99362", "Walla Walla", "WA", "99362"},
        {"Cañon City CO 81212", "Cañon City", "CO", "81212"},
        {"Albany New York 12207", "Albany New York", "", "12207"},  // a name of two words is no state
    };
    for (const Row& r : rows) {
        // Filled with "x" so that an output the call leaves unwritten shows up, above all where an
        // empty text is wanted.
        QString city = "x", state = "x", zip = "x";
        stSplitCityStateZip(u(r.line), city, state, zip);
        EXPECT_EQ(city, u(r.city)) << r.line;
        EXPECT_EQ(state, u(r.state)) << r.line;
        EXPECT_EQ(zip, u(r.zip)) << r.line;
    }
}

TEST(Links, Prefixes) {
    EXPECT_EQ(stLinkTypeToPrefix(utFile), "file://");
    EXPECT_EQ(stLinkTypeToPrefix(utFtp), "ftp://");
    EXPECT_EQ(stLinkTypeToPrefix(utGopher), "gopher://");
    EXPECT_EQ(stLinkTypeToPrefix(utHttp), "http://");
    EXPECT_EQ(stLinkTypeToPrefix(utHttps), "https://");
    // From here on the prefixes end in a bare colon, without the two slashes of the ones above.
    EXPECT_EQ(stLinkTypeToPrefix(utMailTo), "mailto:");
    EXPECT_EQ(stLinkTypeToPrefix(utNews), "news:");
    EXPECT_EQ(stLinkTypeToPrefix(utTelnet), "telnet:");
    EXPECT_EQ(stLinkTypeToPrefix(utWais), "wais:");
    // An unknown type still gives a visible text, and stMakeLink puts it in front like any other
    // prefix.
    EXPECT_EQ(stLinkTypeToPrefix(utUnknown), "???");
}

TEST(Links, MakeLink) {
    struct Row {
        TstHyperLink type;
        const char* address;
        const char* link;
    } rows[] = {
        {utMailTo, "MAILTO:ann@x.com", "mailto:ann@x.com"},
        {utMailTo, "ann@x.com", "mailto:ann@x.com"},
        {utMailTo, "ann@x.com?cc=mailto:bob", "mailto:ann@x.com?cc=bob"},
        {utHttp, "www.x.com", "http://www.x.com"},
        {utHttp, "HTTP://www.x.com", "HTTP://www.x.com"},
        {utHttp, "https://a.com", "https://a.com"},
        {utHttp, "www.x.com/?u=http://y", "http://www.x.com/?u=http://y"},
        {utHttp, "svn+ssh://host/repo", "svn+ssh://host/repo"},
        {utHttp, "1abc://x", "http://1abc://x"},
        {utHttp, " http://x.com", " http://x.com"},
        {utHttp, "", "http://"},
        {utFtp, "ftp://files.x.com", "ftp://files.x.com"},
        {utFtp, "files.x.com", "ftp://files.x.com"},
        {utFile, "/tmp/a", "file:///tmp/a"},
        {utFile, "FILE:///tmp/a", "FILE:///tmp/a"},
        {utUnknown, "x", "???x"},
        {utNews, "comp.lang", "news:comp.lang"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(stMakeLink(r.type, r.address), r.link) << r.address;

    // These calls change the text they are given and return the result too, so both are checked.
    // stAddPrefixIfMissing compares without regard to case and leaves "TELNET:" as written.
    QString a = "x.com";
    EXPECT_EQ(stAddHttpPrefix(a, "http://"), "http://x.com");
    EXPECT_EQ(a, "http://x.com");
    a = "Mailto:z@y";
    EXPECT_EQ(stAddMailtoPrefix(a, "mailto:"), "mailto:z@y");
    EXPECT_EQ(a, "mailto:z@y");
    a = "TELNET:host";
    EXPECT_EQ(stAddPrefixIfMissing(a, "telnet:"), "TELNET:host");
}

}  // namespace
