// Every written-help topic the program can open is in the installed help
// database with a description and a text of a few sentences. The topic
// numbers are gathered from the program itself: the running main window
// (every page of every sample property, its tagged labels and the help
// columns of its grids), the dialogs with their tagged labels and Help
// buttons, and the tables and constants behind the clicks that choose a topic
// by the property. The collected list goes to the file named by
// QA_HELP_TOPICS_LIST when that is set.
#include "analysis/core/apod_view_model.h"
#include "analysis/core/roi_view_model.h"
#include "analysis/pages/indicators_page.h"
#include "analysis/pages/input_page_controls.h"
#include "analysis/syndication/sy_ed_fm.h"
#include "app/backup_commands.h"
#include "app/cloud/cloud_backup_dialog.h"
#include "app/commands/help_clicks.h"
#include "app/commands/property_commands.h"
#include "app/commands/property_editors.h"
#include "app/commands/window_commands.h"
#include "app/help_view.h"
#include "app/main_window.h"
#include "app/presentations/presentations.h"
#include "app/prop_tree.h"
#include "common/services.h"
#include "common/ui/form_helpers.h"
#include "database/cloud_settings.h"
#include "database/db_obj.h"
#include "database/prop_filter.h"
#include "database/prop_read.h"
#include "database/sqlite_db.h"
#include "entry/fixflip/ed_fixflip_tax.h"
#include "entry/fixflip/ed_tic.h"
#include "entry/income/rent_roll_editor.h"
#include "entry/income/single_family_editor.h"
#include "entry/lists/itm_expense_dialog.h"
#include "entry/lists/other_income_dialog.h"
#include "entry/mortgage/arm_editor_table.h"
#include "entry/mortgage/ed_arm.h"
#include "entry/mortgage/ed_arm6.h"
#include "entry/mortgage/ed_arm7.h"
#include "entry/mortgage/ed_mtg_buyer1.h"
#include "entry/mortgage/ed_mtg_buyer2.h"
#include "entry/mortgage/ed_mtg_hard_money.h"
#include "entry/mortgage/ed_mtg_seller.h"
#include "entry/mortgage/mortgage_edit_model.h"
#include "entry/mortgage/mtg_buyer1_table.h"
#include "entry/mortgage/mtg_buyer2_table.h"
#include "entry/mortgage/mtg_hard_money_table.h"
#include "entry/property/anal_type_change.h"
#include "entry/property/ed_deflt.h"
#include "entry/property/ed_discount.h"
#include "entry/property/ed_other.h"
#include "entry/property/ed_prop.h"
#include "entry/tax/ed_basis.h"
#include "entry/tax/tax_fm.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/calendar.h"
#include "model/mortgage_type_desc.h"
#include "model/rep_reserves_data.h"
#include "model/result_arrays.h"
#include "model/sheet_kinds.h"
#include "spreadsheets/sheet.h"
#include "reports/property/print_form.h"
#include "tests/app/first_start.h"
#include "tests/app/program_dialogs.h"

#include <QAbstractItemView>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Topic number -> where the program opens it (the first few places).
class TopicUses {
public:
    void add(int topic, const QString& where) {
        if (topic <= 0 || topic == fmDesignTimeTag)
            return;
        QStringList& w = m_uses[topic];
        if (w.size() < 3 && !w.contains(where))
            w << where;
    }
    const QMap<int, QStringList>& all() const { return m_uses; }

private:
    QMap<int, QStringList> m_uses;
};

QString shownName(const QObject* o) {
    QString name = o->objectName();
    if (const auto* l = qobject_cast<const QLabel*>(o); l && !l->text().trimmed().isEmpty())
        name += QStringLiteral(" \"") + QTextDocumentFragment::fromHtml(l->text()).toPlainText().simplified() +
                QStringLiteral("\"");
    return name;
}

// A column of a grid whose title is "Help" holds the rows' topics.
void collectGrid(const QAbstractItemView* view, const QString& where, TopicUses& uses) {
    const QAbstractItemModel* m = view->model();
    if (!m)
        return;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (m->headerData(c, Qt::Horizontal).toString() != QLatin1String("Help"))
            continue;
        for (int r = 0; r < m->rowCount(); ++r) {
            bool ok = false;
            const int n = m->data(m->index(r, c)).toString().toInt(&ok);
            if (ok && n > 0) {
                const QString label = c + 1 < m->columnCount() ? m->data(m->index(r, c + 1)).toString().simplified()
                                                               : QString();
                uses.add(n, where + QStringLiteral(" grid ") + view->objectName() + QStringLiteral(" row \"") + label +
                                QStringLiteral("\""));
            }
        }
    }
}

// Every tagged label (a label with a tag opens its topic when clicked), every
// control with a help context, and the help columns of the grids.
void collectWidgets(const QWidget* root, const QString& where, TopicUses& uses) {
    for (const QObject* o : root->findChildren<QObject*>()) {
        if (qobject_cast<const QLabel*>(o) || qobject_cast<const QGroupBox*>(o))
            uses.add(fmTag(o), where + QStringLiteral(": ") + shownName(o));
        else if (qobject_cast<const QWidget*>(o))
            uses.add(fmHelpContextProp(o), where + QStringLiteral(": ") + shownName(o));
        if (const auto* v = qobject_cast<const QAbstractItemView*>(o))
            collectGrid(v, where, uses);
    }
}

// The tab widgets below root that no other tab widget below root holds.
QList<QTabWidget*> outerTabs(QWidget* root) {
    QList<QTabWidget*> out;
    for (QTabWidget* t : root->findChildren<QTabWidget*>()) {
        bool nested = false;
        for (QWidget* p = t->parentWidget(); p && p != root; p = p->parentWidget())
            if (qobject_cast<QTabWidget*>(p))
                nested = true;
        if (!nested)
            out << t;
    }
    return out;
}

// Shows every page of every tab widget below root in turn, and collects.
void visitTabs(QWidget* root, const QString& where, TopicUses& uses, int depth = 0) {
    if (depth > 3)
        return;
    for (QTabWidget* t : outerTabs(root)) {
        if (!t->isVisible())
            continue;
        const int was = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabVisible(i) || !t->isTabEnabled(i))
                continue;
            t->setCurrentIndex(i);
            QApplication::processEvents();
            const QString here = where + QStringLiteral(" / ") + t->tabText(i);
            collectWidgets(t->widget(i), here, uses);
            visitTabs(t->widget(i), here, uses, depth + 1);
        }
        t->setCurrentIndex(was);
    }
}

// The topics a dialog opens: its tagged labels and what its Help buttons ask for.
void collectDialog(QDialog* d, const QString& where, TopicUses& uses) {
    d->show();
    QApplication::processEvents();
    collectWidgets(d, where, uses);
    QList<int> asked;
    auto& hook = commonServices().upward.showHelpNum;
    const auto was = hook;
    hook = [&asked](int n) { asked << n; };
    for (QPushButton* b : d->findChildren<QPushButton*>()) {
        if (QString(b->text()).remove(QLatin1Char('&')).trimmed() != QLatin1String("Help") || !b->isEnabled())
            continue;
        asked.clear();
        b->click();
        for (int n : asked)
            uses.add(n, where + QStringLiteral(": ") + b->objectName() + QStringLiteral(" (Help button)"));
    }
    hook = was;
    d->hide();
}

void collectTables(TopicUses& uses) {
    for (const TInputPageTable& page : InputPageTables())
        for (const TInputCtrlDef& d : page.controls)
            uses.add(d.help, QStringLiteral("data-entry page %1: %2 \"%3\"")
                                 .arg(QLatin1String(page.tab), QLatin1String(d.name), QLatin1String(d.caption)));
    for (const THelpFamilyDef& r : helpFamilyTable()) {
        uses.add(r.buyerTopic, QStringLiteral("main window: %1 (buyer)").arg(QLatin1String(r.control)));
        uses.add(r.ownerTopic, QStringLiteral("main window: %1 (owner)").arg(QLatin1String(r.control)));
    }
    for (const THelpTypeDef& r : helpTypeTable()) {
        const QString c = QLatin1String(r.controls.front());
        uses.add(r.purchase, QStringLiteral("main window: %1 (purchase and hold)").arg(c));
        uses.add(r.portfolio, QStringLiteral("main window: %1 (portfolio)").arg(c));
        uses.add(r.discount, QStringLiteral("main window: %1 (discounted purchase)").arg(c));
        uses.add(r.fixFlip, QStringLiteral("main window: %1 (fix and flip)").arg(c));
    }
    for (const TIndicatorDef& d : IndicatorDefs())
        uses.add(d.helpTopic, QStringLiteral("Indicators page: %1 \"%2\" (Help)").arg(QLatin1String(d.button),
                                                                                  QLatin1String(d.text)));
    for (TArmEditorKind k : {TArmEditorKind::Arm, TArmEditorKind::OptionArm, TArmEditorKind::InterimArm})
        for (const ArmControlSpec& c : ArmControlTable(k))
            uses.add(c.help, QStringLiteral("adjustable loan editor (kind %1): \"%2\"").arg(int(k)).arg(c.caption));
    const std::pair<const char*, const std::vector<MtgEditSpec>*> loanEditors[] = {
        {"first loan editor", &MtgBuyer1EditSpecs()},
        {"second loan editor", &MtgBuyer2EditSpecs()},
        {"hard money loan editor", &MtgHardMoneyEditSpecs()}};
    for (const auto& [editor, specs] : loanEditors)
        for (const MtgEditSpec& c : *specs)
            uses.add(c.helpTopic, QStringLiteral("%1: \"%2\"").arg(QLatin1String(editor), c.caption));
    for (int t = 0; t < MtgTypeCount; ++t)
        uses.add(GetMtgTypeHelpNumFromDR(static_cast<TcfMtgType>(t)),
                 QStringLiteral("loan editor Help and mortgage caption: loan type %1").arg(t));
    uses.add(FutureCapAddHelpTopic, QStringLiteral("CapAdd/Res page: FutureCapAddHelpLbl"));
    uses.add(FutureCapAddNoTaxHelpTopic, QStringLiteral("CapAdd/Res page: FutureCapAddHelpLbl (taxes hidden)"));
    for (int topic : CapAddChartHelpTopics)
        uses.add(topic, QStringLiteral("CapAdd/Res page: chart help (by the tabs shown)"));
    uses.add(RetireInputHelpTopic, QStringLiteral("Retire page: Input Data help"));
    uses.add(RetirePurchaseHoldHelpTopic, QStringLiteral("Retire page: Purchase and Hold help"));
    uses.add(RetirePurchaseSellHelpTopic, QStringLiteral("Retire page: Purchase-Sell-Purchase help"));
    uses.add(SyndicationHelpTopic, QStringLiteral("Syndication page: Help"));
    uses.add(CopyWithCopiesHelpTopic, QStringLiteral("Copy question (a property with copies): Help"));
    uses.add(CopyPropertyHelpTopic, QStringLiteral("Copy question (a property): Help"));
    uses.add(CopyOfCopyHelpTopic, QStringLiteral("Copy question (a copy): Help"));
    uses.add(ActualProformaHelpTopic, QStringLiteral("Actual/Proforma pair question: Help"));
    uses.add(PurchaseFinancingHelpTopic, QStringLiteral("loan editors: price caption (purchase and hold)"));
    uses.add(FixFlipFinancingHelpTopic, QStringLiteral("loan editors: price caption (discounted purchase, fix and flip)"));
    uses.add(AnalTypeChangeHelpToOwner, QStringLiteral("analysis-type change question: &Help (to an owner type)"));
    uses.add(AnalTypeChangeHelpToBuyer, QStringLiteral("analysis-type change question: &Help (to a buyer type)"));
    uses.add(BackupHelpTopic, QStringLiteral("drive backup question: Help"));
    uses.add(RestoreHelpTopic, QStringLiteral("drive restore question: Help"));
    uses.add(CloudSettingsHelpTopic, QStringLiteral("cloud settings question: Help"));
    uses.add(CloudBackupHelpTopic, QStringLiteral("cloud backup and restore dialog: Help"));
    uses.add(PresentationsHelpTopic, QStringLiteral("Presentations menu: About Presentations"));
    uses.add(MouseOverAWordHelpTopic, QStringLiteral("Help menu: Mouse over a word"));
    uses.add(PrintingHelpTopic, QStringLiteral("print dialogs: Help"));
    uses.add(RentRollWrittenHelpTopic, QStringLiteral("rent roll editor: Written Help"));
    uses.add(OtherIncomeTotalHelpTopic, QStringLiteral("other income dialog: total"));
}

void collectDialogs(TcfTabFm& fm, TopicUses& uses) {
    // A loan editor made without its session may give a notice: answered, not shown.
    const MessageService shown = commonServices().messages;
    commonServices().messages.show = [](const MessageRequest& r) { return r.cancelButton > 0 ? r.cancelButton : 1; };
    for (const program_dialogs::Dialog& d : program_dialogs::entryDialogs(fm)) {
        std::unique_ptr<QDialog> dialog = d.make();
        collectDialog(dialog.get(), QLatin1String(d.where), uses);
    }
    commonServices().messages = shown;
}

void collectPanel(const TPanelView& v, const QString& where, TopicUses& uses) {
    uses.add(v.help, where + QStringLiteral(": ") + v.name + QStringLiteral(" \"") + v.title.simplified() +
                         QStringLiteral("\""));
    for (const TPanelLine& l : v.lines)
        uses.add(l.help, where + QStringLiteral(": \"") + l.caption.simplified() + QStringLiteral("\""));
}

// The grids and the APOD and ROI panels of a property, projected through the
// real calculation: every section of the spreadsheet, yearly and monthly, with
// every optional row and block shown (the TestGrid switch), for the property
// with each loan type on its first mortgage and with each investor status.
void collectProjected(const TProperty& base, const QString& who, TopicUses& uses) {
    std::vector<std::pair<QString, TProperty>> variants{{who, base}};
    const bool buyer = AnalTypeIsBuyer(base.DR.cfAnalType);
    if (buyer && base.DR.cfMtgArr[1].MtgType != TcfMtgType::NoLoan) {
        // The types a buyer's first loan may have (HELOC, MTA and the variable
        // interest-only loan belong to no buyer).
        for (int t : {0, 1, 2, 3, 4, 5, 6, 7, 8, 13}) {
            TProperty p = base;
            p.DR.cfMtgArr[1].MtgType = static_cast<TcfMtgType>(t);
            p.DR.cfMtgArr[1].MtgPMIMonthlyPct = 0.5;
            p.DR.cfMtgArr[1].MtgPMIUpFrontPct = 1;
            variants.emplace_back(QStringLiteral("%1 with loan type %2").arg(who).arg(t), std::move(p));
        }
    }
    {
        TProperty p = base;
        p.ER.cfUseItemizedExpenses = true;
        variants.emplace_back(QStringLiteral("%1 (itemized expenses)").arg(who), std::move(p));
    }
    {
        TProperty p = base;
        p.RRD.AnnualDollars = 1200;
        p.RRD.BuyerUpFrontDollars = 2000;
        p.RRD.SellerUpFrontDollars = 1000;
        variants.emplace_back(QStringLiteral("%1 (funded reserves)").arg(who), std::move(p));
    }
    for (TInvestorStatus s : {TInvestorStatus::ActiveInvestor, TInvestorStatus::RealEstateProfessional}) {
        TProperty p = base;
        p.DR.cfInvestorStatus = s;
        variants.emplace_back(QStringLiteral("%1 (investor status %2)").arg(who).arg(int(s)), std::move(p));
    }
    // The made-up variants may lack data their loan type asks for: the notices
    // the calculation gives them are answered and listed, not shown.
    const MessageService shown = commonServices().messages;
    QStringList notices;
    commonServices().messages.show = [&notices](const MessageRequest& r) {
        notices << r.text;
        return r.cancelButton > 0 ? r.cancelButton : 1;
    };
    for (auto& [name, prop] : variants) {
        auto ar = TMonthArrObj::Create();
        auto yar = TYearArrObj::Create();
        TRepReserves holder(&prop.RRD);
        TAllObj ao(&prop, ar.get(), yar.get(), &holder, nullptr, nullptr);
        CalcAO(ao);
        SheetInput in;
        in.prop = &prop;
        in.yar = yar.get();
        in.ar = ar.get();
        SetMaxCalcVars(480 + 2, in.horizon);
        in.testGrid = true;
        in.hidesTaxes = GetAnalHidesTaxes(prop);
        for (int section = 0; section < SheetSectionCount; ++section)
            for (TSheetPeriod period : {TSheetPeriod::Year, TSheetPeriod::Month}) {
                // The indicators and the returns are yearly figures only.
                if (period == TSheetPeriod::Month && section >= 6)
                    continue;
                for (const SheetRow& r : buildSection(in, section, period).rows)
                    uses.add(r.help, QStringLiteral("spreadsheet %1 (%2): \"%3\"")
                                         .arg(SheetSectionCaption(section),
                                              period == TSheetPeriod::Year ? QStringLiteral("yearly")
                                                                           : QStringLiteral("monthly"),
                                              r.label.simplified()));
            }
        for (int year : {1, 2}) {
            ApodViewModel apod;
            apod.Refresh(ao, year, false);
            for (int pnl = 0; pnl < ApodViewModel::PanelCount; ++pnl)
                collectPanel(apod.panel(ApodViewModel::Panel(pnl)), QStringLiteral("APOD page"), uses);
            RoiViewModel roi;
            roi.Refresh(ao, year, true);
            for (const TPanelView* v : {&roi.returnPanel(), &roi.taxablePanel(), &roi.taxBlock()})
                collectPanel(*v, QStringLiteral("ROI page"), uses);
        }
    }
    commonServices().messages = shown;
    notices.removeDuplicates();
    if (!notices.isEmpty())
        qInfo("notices of the variants of %s: %s", qPrintable(who), qPrintable(notices.join(QStringLiteral(" | "))));
}

// Every property of the database, read as the program reads it, projected.
void collectDatabase(const QString& dbPath, TopicUses& uses) {
    SqliteDb db;
    ASSERT_TRUE(db.open(dbPath, DbOpenMode::OpenExisting));
    QList<qint64> ids;
    {
        SqlStatement q;
        ASSERT_TRUE(q.prepare(db, SqlText("SELECT pr1ID FROM prTbl1 ORDER BY pr1ID")));
        while (q.step() == SqlStatement::Step::Row)
            ids << q.asInt("pr1ID");
    }
    EXPECT_GE(ids.size(), 9);
    for (qint64 id : ids) {
        TProperty prop;
        ASSERT_TRUE(GetPropFromDBNoPicture(prop, db, id));
        collectProjected(prop, prop.DR.cfAddress, uses);
    }
}

// Every page of the properties the window lists.
void collectWindow(TcfTabFm& fm, TopicUses& uses) {
    QTreeWidget* tree = fm.PropTree();
    auto* entryBtn = fm.ctrl<QAbstractButton>(QStringLiteral("DataEntryBtn"));
    auto* analysisBtn = fm.ctrl<QAbstractButton>(QStringLiteral("DataAnalysisBtn"));
    // Every analysis type: the list shows all the properties.
    cfPropFilter.pfAnalTypeStr = kAllAnalysisTypes;
    cfPropFilter.pfPropTypeStr = kAllPropertyTypes;
    LoadPropTreeAndSelect(tree, cfPropFilter);
    QApplication::processEvents();
    EXPECT_GE(tree->topLevelItemCount(), 9);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = tree->topLevelItem(i);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
        QApplication::processEvents();
        const QString who = fm.FProp->DR.cfAddress;
        collectWidgets(&fm, who, uses);
        for (QAbstractButton* b : {entryBtn, analysisBtn}) {
            if (!b || !b->isVisible() || !b->isEnabled())
                continue;
            b->click();
            QApplication::processEvents();
            collectWidgets(&fm, who, uses);
            visitTabs(fm.centralWidget(), who, uses);
        }
    }
}

struct Written {
    QString desc;
    QString text;
};

QMap<int, Written> installedTopics() {
    QMap<int, Written> out;
    SqliteDb db;
    const QString pf = QStringLiteral(QA_BINARY_DIR "/share/QuorvaneAnalyzer/Help.qadb");
    EXPECT_TRUE(db.open(pf, DbOpenMode::OpenExisting)) << pf.toStdString();
    SqlStatement q;
    EXPECT_TRUE(q.prepare(db, SqlText("SELECT HelpNum, HelpDesc, HelpBlobIs, HelpBlob FROM cfHelp")));
    while (q.step() == SqlStatement::Step::Row) {
        const QString raw = QString::fromUtf8(q.asBlob("HelpBlob"));
        QString text = raw;
        if (q.asInt("HelpBlobIs") == 1) {
            QTextDocument doc;
            doc.setHtml(raw);
            text = doc.toPlainText();
        }
        out.insert(q.asInt("HelpNum"), {q.asStr("HelpDesc"), text});
    }
    return out;
}

int sentences(const QString& text) {
    static const QRegularExpression end(QStringLiteral("[.!?:](\\s|$)"));
    return int(text.count(end));
}

void writeList(const TopicUses& uses) {
    const QString pf = qEnvironmentVariable("QA_HELP_TOPICS_LIST");
    if (pf.isEmpty())
        return;
    QFile f(pf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    for (auto it = uses.all().cbegin(); it != uses.all().cend(); ++it)
        f.write(QStringLiteral("%1\t%2\n").arg(it.key()).arg(it.value().join(QStringLiteral("; "))).toUtf8());
}

}  // namespace

TEST(HelpTopics, EveryTopicTheProgramOpensIsWrittenInTheInstalledHelp) {
    TopicUses uses;
    collectTables(uses);
    first_start::FirstStart start;
    start.answer = [](QWidget* dialog) {
        // Notices that offer to come again are answered so; others are recorded.
        return first_start::pressMessageButton(dialog, QStringLiteral("Remind me again next time"));
    };
    const int rc = start.run([&](TcfTabFm& fm) {
        collectDialogs(fm, uses);
        collectWindow(fm, uses);
        collectDatabase(DM().MainConnection.pathFile(), uses);
    });
    EXPECT_EQ(rc, 0);
    writeList(uses);
    // The window and the tables together reach far more than a handful.
    EXPECT_GT(uses.all().size(), 200);

    const QMap<int, Written> written = installedTopics();
    QStringList missingEven, missingOdd, weak;
    for (auto it = uses.all().cbegin(); it != uses.all().cend(); ++it) {
        const int n = it.key();
        const QString line = QStringLiteral("%1 (%2)").arg(n).arg(it.value().join(QStringLiteral("; ")));
        const auto w = written.constFind(n);
        if (w == written.cend()) {
            (n % 2 == 0 ? missingEven : missingOdd) << line;
            continue;
        }
        if (w->desc.trimmed().isEmpty() || w->desc.size() > 50 || sentences(w->text) < 3 ||
            w->text.simplified().size() < 120)
            weak << line;
    }
    EXPECT_TRUE(missingEven.isEmpty()) << missingEven.size() << " even topics without a row:\n"
                                       << missingEven.join('\n').toStdString();
    EXPECT_TRUE(missingOdd.isEmpty()) << missingOdd.size() << " odd topics without a row:\n"
                                      << missingOdd.join('\n').toStdString();
    EXPECT_TRUE(weak.isEmpty()) << weak.size()
                                << " topics without a description or with less than a few sentences:\n"
                                << weak.join('\n').toStdString();
}

namespace {

void clickAt(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    QApplication::processEvents();
}

}  // namespace

// Through the running window as a user clicks: the "Purchase Price" caption of
// the Property page, the price caption of the first loan's editor and the Help
// button of the Defaults dialog each show their topic's written text.
TEST(HelpTopics, PurchasePriceTheLoanEditorAndTheDefaultsDialogShowTheirText) {
    const QMap<int, Written> written = installedTopics();
    for (int n : {494, PurchaseFinancingHelpTopic, 514})
        ASSERT_TRUE(written.contains(n)) << n;
    first_start::FirstStart start;
    start.answer = [](QWidget* dialog) {
        return first_start::pressMessageButton(dialog, QStringLiteral("Remind me again next time"));
    };
    QStringList shown;
    const auto readViewer = [&shown](QWidget* viewer) {
        auto* text = viewer->findChild<QTextBrowser*>(QStringLiteral("RichEdit"));
        shown << (text ? text->toPlainText().simplified() : QString());
        viewer->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    };
    const int rc = start.run([&](TcfTabFm& fm) {
        ASSERT_EQ(fm.FProp->DR.cfAnalType, TcfAnalType::cfPurchase);
        clickAt(fm.ctrl<QAbstractButton>(QStringLiteral("DataEntryBtn")));
        QTabWidget* entry = fm.tabControl(QStringLiteral("DataEntryTabControl"));
        entry->setCurrentIndex(0);
        QApplication::processEvents();
        auto* price = fm.findChild<QLabel*>(QStringLiteral("PropBuyerPurchasePriceEditLbl"));
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->text(), QStringLiteral("Purchase Price"));
        ASSERT_TRUE(price->isVisible());
        first_start::whenModalShows(QStringLiteral("THelpViewFm"), readViewer);
        clickAt(price);
        QTest::qWait(50);

        entry->setCurrentIndex(1);
        QApplication::processEvents();
        first_start::whenModalShows(QStringLiteral("TcfEdMtgBuyer1Fm"), [&](QWidget* editor) {
            first_start::whenModalShows(QStringLiteral("THelpViewFm"), readViewer);
            clickAt(editor->findChild<QLabel*>(QStringLiteral("PriceDescLbl")));
            QTest::qWait(50);
            editor->findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
        });
        clickAt(fm.ctrl<QPushButton>(QStringLiteral("EditBuyerMtgBtn1")));
        QTest::qWait(50);

        first_start::whenModalShows(QStringLiteral("TcfEdDefltFm"), [&](QWidget* defaults) {
            first_start::whenModalShows(QStringLiteral("THelpViewFm"), readViewer);
            clickAt(defaults->findChild<QPushButton*>(QStringLiteral("HelpBtn")));
            QTest::qWait(50);
            defaults->close();
        });
        fm.menuItem(QStringLiteral("MenuItem4"))->trigger();
        QTest::qWait(50);
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(start.unexpected, QStringList());
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], written[494].text.simplified());
    EXPECT_EQ(shown[1], written[PurchaseFinancingHelpTopic].text.simplified());
    EXPECT_EQ(shown[2], written[514].text.simplified());
}
