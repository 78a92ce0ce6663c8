/*
 * Checks the text that RentRollCsvText makes from a property's unit mix rows, and CsvField, which
 * quotes one field. The tests set the property type, the months of the slots and the rows, since
 * these decide the header and the number of records. The commercial roll is compared line by line
 * as raw text, so that quotes and line ends count; the residential one is read back with readCsv,
 * since a field there holds a line break of its own. Records go out month by month: the rows of
 * the first slot come before those of the second.
 */
#include "model/rent_roll_csv.h"

#include "common/text/string_list.h"
#include "model/property.h"
#include "model/unit_mix_rows.h"
#include "model/unit_mix_slots.h"
#include "tests/model/csv_reader.h"
#include "tests/model/income_test_support.h"
#include "tests/model/model_test_support.h"

namespace {

class RentRollCsv : public ModelTest {};

// The position in the list is the link to a status: mxVacant0 prints "Vacant" and mxVacant1 "Loss
// to Lease", so the order matters. "Occupied" is not among them; it is what an itemized row
// without a status prints.
const QStringList kVacancyNames = {"Vacant",      "Loss to Lease", "Concessions",
                                   "Delinquency", "Non-Revenue",   "Other Vacancy"};

// Fills the month slots from slot 0 in the order given and leaves the slots after them as they
// were.
void setMonths(TProperty& p, std::initializer_list<int> months) {
    int n = 0;
    for (int m : months)
        p.IR.cfUnitMixMonthDataArr[n++].mxMonthNum = m;
}

// The pairs are slot and value: slot 0 is month 1, slot 1 is month 7. The first list is rent per
// square foot, the second the CAMS, the third the vacancy status.
TProperty commercialRoll() {
    TProperty p;
    p.DR.cfPropType = TcfPropType::cfCommercial;
    for (const QString& v : kVacancyNames)
        p.VacancyDescSL.add(v);
    setMonths(p, {1, 7});
    // Only slot 1 is itemized, so one roll covers both ways the status field can come out.
    p.IR.cfUnitMixMonthDataArr[1].mxVacancyEstItm = TmxVacancyEstItm::mxVacancyItm;
    p.UnitMixRowSL.add(comLine("Smith, Jones & \"Co\"", 1250, {{0, 1.23456}, {1, 1.5}}, {{0, 100.5}, {1, 120}},
                               {{1, TmxVacancyStatus::mxVacant1}}));
    p.UnitMixRowSL.add(comLine("Plain", 800, {{0, 2}, {1, 2.25}}, {{0, 0}, {1, 15.256}}));
    return p;
}

}  // namespace

TEST_F(RentRollCsv, CommercialRollLineByLine) {
    const QString text = RentRollCsvText(commercialRoll());
    EXPECT_TRUE(text.endsWith("\r\n"));
    const QStringList lines = text.split("\r\n");
    ASSERT_EQ(lines.size(), 6);  // header, two rows in two months, the empty rest after the last CR LF
    EXPECT_EQ(lines[0], "Month,Tenant,SqFt,Rent / Sq Ft / Month,CAMS / Month,Vacancy Status");
    // Estimated vacancy in month 1: no status; rent per square foot with five decimals, money with two.
    EXPECT_EQ(lines[1], "1,\"Smith, Jones & \"\"Co\"\"\",1250,1.23456,100.50,");
    EXPECT_EQ(lines[2], "1,\"Plain\",800,2.00000,0.00,");
    // Itemized vacancy in month 7: the status names, quoted as outside text.
    EXPECT_EQ(lines[3], "7,\"Smith, Jones & \"\"Co\"\"\",1250,1.50000,120.00,\"Loss to Lease\"");
    EXPECT_EQ(lines[4], "7,\"Plain\",800,2.25000,15.26,\"Occupied\"");
    EXPECT_EQ(lines[5], "");
}

TEST_F(RentRollCsv, ResidentialRollReadsBackAndAnnualHeadersSayYear) {
    TProperty p;
    p.DR.cfPropType = TcfPropType::cfMultiFamily;
    // The yearly choice changes the header of the rent column; the amount goes out as stored,
    // 14,400 and not 1,200.
    p.IR.cfUseResIncMonthYear = TcfUseMonthYear::cfUseYear;
    for (const QString& v : kVacancyNames)
        p.VacancyDescSL.add(v);
    setMonths(p, {1});
    p.IR.cfUnitMixMonthDataArr[0].mxVacancyEstItm = TmxVacancyEstItm::mxVacancyItm;
    TResMixRow row;
    row.rmUnitNum = "A-1";
    row.rmUnitType = "2 bed\nloft";
    row.rmNumOfType = 4;
    row.rmBd = 2;
    row.rmBa = 1.5;
    row.rmSqFt = 950;
    row.rmMonthArr[0].rmRent = 14400;
    row.rmMonthArr[0].rmStatus = TmxVacancyStatus::mxVacant0;
    p.UnitMixRowSL.add(ResMixRowToStr(row));
    // Beds and baths are not given here and come out as 0; 9,000.126 shows the rounding to cents.
    p.UnitMixRowSL.add(resLine("B", "Studio", 2, 400, {{0, 9000.126}}));

    const CsvRead csv = readCsv(RentRollCsvText(p));
    EXPECT_TRUE(csv.wellFormed);
    EXPECT_FALSE(csv.bareLineFeed);
    ASSERT_EQ(csv.records.size(), 3u);
    EXPECT_EQ(csv.records[0], QStringList({"Month", "Unit #", "Unit Type", "# of Units", "Beds", "Baths", "SqFt",
                                           "Rent / Unit / Year", "Vacancy Status"}));
    // A line break inside a text stays inside its quoted field.
    EXPECT_EQ(csv.records[1], QStringList({"1", "A-1", "2 bed\nloft", "4", "2", "1.5", "950", "14400.00", "Vacant"}));
    EXPECT_EQ(csv.records[2], QStringList({"1", "B", "Studio", "2", "0", "0", "400", "9000.13", "Occupied"}));
}

TEST_F(RentRollCsv, OnlyTheMonthsAndRowsInUse) {
    struct Case {
        const char* name;
        TcfPropType type;
        std::initializer_list<int> months;
        int rows;
        int expectedLines;  // header included
    };
    // The count is 1 + rows x months: three rows in one month make 4 lines, two rows in three
    // months 7.
    const Case cases[] = {
        {"no rows: the header alone", TcfPropType::cfCommercial, {1, 6}, 0, 1},
        {"slot 0 only", TcfPropType::cfCommercial, {1}, 3, 4},
        {"three months", TcfPropType::cfSingleFamily, {1, 6, 12}, 2, 7},
        {"a property of the obsolete type has no rows", TcfPropType::cfObsResidential, {1, 6}, 2, 1},
    };
    for (const Case& c : cases) {
        TProperty p;
        p.DR.cfPropType = c.type;
        setMonths(p, c.months);
        for (int i = 0; i < c.rows; ++i)
            p.UnitMixRowSL.add(c.type == TcfPropType::cfCommercial ? comLine(QString("T%1").arg(i), 100, {{0, 1}})
                                                                   : resLine(QString::number(i), "", 1, 0, {{0, 5}}));
        const CsvRead csv = readCsv(RentRollCsvText(p));
        EXPECT_TRUE(csv.wellFormed) << c.name;
        EXPECT_EQ(int(csv.records.size()), c.expectedLines) << c.name;
    }
}

TEST_F(RentRollCsv, FieldQuoting) {
    struct Case {
        QString in;
        bool force;
        QString out;
    };
    // A field is quoted when it holds a comma, a quote or a line break, or when force is set; an
    // inner quote is doubled. The formula passes without a change: the apostrophe of the next test
    // is not CsvField's work.
    const Case cases[] = {
        {"12.50", false, "12.50"},
        {"", false, ""},
        {"", true, "\"\""},
        {"a,b", false, "\"a,b\""},
        {"say \"hi\"", false, "\"say \"\"hi\"\"\""},
        {"line\r\nbreak", false, "\"line\r\nbreak\""},
        {"=SUM(A1)", true, "\"=SUM(A1)\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CsvField(c.in, c.force), c.out) << c.in.toStdString();
}

TEST_F(RentRollCsv, TextsThatBeginAsFormulasGetAnApostrophe) {
    // Such texts come with imported data files; a spreadsheet would run them.
    struct Case {
        QString tenant;
        QString field;
    };
    // Only the beginning of the trimmed text counts: an equals sign further in changes nothing,
    // and a leading apostrophe gets no second one.
    const Case cases[] = {
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"+A1*2", "\"'+A1*2\""},
        {"-2+3", "\"'-2+3\""},
        {"@SUM(A1:A9)", "\"'@SUM(A1:A9)\""},
        {"  =1+1", "\"'=1+1\""},  // trimmed first
        {"Smith = Jones", "\"Smith = Jones\""},
        {"'quoted", "\"'quoted\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tenant.toStdString());
        TProperty p;
        p.DR.cfPropType = TcfPropType::cfCommercial;
        setMonths(p, {1});
        p.UnitMixRowSL.add(comLine(c.tenant, 100, {{0, -1.5}}, {{0, -20}}));
        const QStringList lines = RentRollCsvText(p).split("\r\n");
        ASSERT_EQ(lines.size(), 3);
        // The numbers stay numbers, negative ones too.
        EXPECT_EQ(lines[1], "1," + c.field + ",100,-1.50000,-20.00,");
    }
}
