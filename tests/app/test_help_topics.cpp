// Every written-help topic the program can open is in the installed help
// database with a description and a text of a few sentences. The topic
// numbers are gathered from the program itself: the running main window
// (every page of every sample property, its tagged labels and the help
// columns of its grids), the dialogs with their tagged labels and Help
// buttons, and the tables and constants behind the clicks that choose a topic
// by the property. The collected list goes to the file named by
// QA_HELP_TOPICS_LIST when that is set.
#include "analysis/compare/compare_page.h"
#include "analysis/core/apod_view_model.h"
#include "analysis/core/comparison_group.h"
#include "analysis/core/quick_rules.h"
#include "analysis/core/syndication_calc.h"
#include "analysis/core/roi_view_model.h"
#include "analysis/pages/financing_page.h"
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
#include "app/main_window_tables.h"
#include "app/presentations/presentations.h"
#include "app/user_dialogs.h"
#include "app/prop_tree.h"
#include "common/math/finance.h"
#include "common/math/numeric.h"
#include "common/services.h"
#include "common/text/number_texts.h"
#include "common/ui/form_helpers.h"
#include "database/cloud_settings.h"
#include "database/data_files.h"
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
#include "entry/tax/tax_entry_figures.h"
#include "entry/tax/tax_fm.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/calendar.h"
#include "model/discount_solve.h"
#include "model/month_loop.h"
#include "model/mortgage_amounts.h"
#include "model/income_month.h"
#include "model/expense_month.h"
#include "model/mortgage_rates.h"
#include "model/mortgage_type_desc.h"
#include "model/property.h"
#include "model/rep_reserves_data.h"
#include "model/result_arrays.h"
#include "model/returns.h"
#include "model/sheet_kinds.h"
#include "spreadsheets/sheet.h"
#include "reports/property/print_form.h"
#include "tests/app/first_start.h"
#include "tests/model/reference_properties.h"
#include "tests/reports/property/installed_samples.h"
#include "tests/app/program_dialogs.h"

#include <QAbstractItemView>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Topic number -> where the program opens it (the first few places).
class TopicUses {
public:
    // Places without a topic can be passed in as they are: zero, negative numbers and the
    // design-time tag are dropped here, so the collectors need no test of their own.
    void add(int topic, const QString& where) {
        if (topic <= 0 || topic == fmDesignTimeTag)
            return;
        // The entry is made with the first place and keeps up to three different ones. A fourth
        // place is left out of the list, but the topic number stays collected.
        QStringList& w = m_uses[topic];
        if (w.size() < 3 && !w.contains(where))
            w << where;
    }
    const QMap<int, QStringList>& all() const { return m_uses; }

private:
    // The map is sorted by topic number, which gives the written list and the failure texts a
    // stable, ascending order.
    QMap<int, QStringList> m_uses;
};

// A label's text may be rich text, so it is turned into plain text and put on one line. The result
// reads like: SomeLbl "Purchase Price". A label without text is named by its object name alone.
QString shownName(const QObject* o) {
    QString name = o->objectName();
    if (const auto* l = qobject_cast<const QLabel*>(o); l && !l->text().trimmed().isEmpty())
        name += QStringLiteral(" \"") + QTextDocumentFragment::fromHtml(l->text()).toPlainText().simplified() +
                QStringLiteral("\"");
    return name;
}

// A column of a grid whose title is "Help" holds the rows' topics.
void collectGrid(const QAbstractItemView* view, const QString& where, TopicUses& uses) {
    // A view may have no model yet; then there is nothing to read.
    const QAbstractItemModel* m = view->model();
    if (!m)
        return;
    // The column is found by its title and not by a fixed position, because the grids place it
    // differently or lack it.
    for (int c = 0; c < m->columnCount(); ++c) {
        if (m->headerData(c, Qt::Horizontal).toString() != QLatin1String("Help"))
            continue;
        for (int r = 0; r < m->rowCount(); ++r) {
            bool ok = false;
            // Cells that are blank, not a number or zero are rows without a topic.
            const int n = m->data(m->index(r, c)).toString().toInt(&ok);
            if (ok && n > 0) {
                // The row is named by the text of the column right after the help column. If the
                // help column is the last one, the name stays empty but the topic still counts.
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
    // findChildren goes down through all levels, but root itself is not among the results.
    for (const QObject* o : root->findChildren<QObject*>()) {
        // A label or group box keeps its topic in its tag, while other widgets keep it in their
        // help context. The two are read by different helpers, so the kind of widget decides.
        if (qobject_cast<const QLabel*>(o) || qobject_cast<const QGroupBox*>(o))
            uses.add(fmTag(o), where + QStringLiteral(": ") + shownName(o));
        else if (qobject_cast<const QWidget*>(o))
            uses.add(fmHelpContextProp(o), where + QStringLiteral(": ") + shownName(o));
        // This is a separate if and not another else, because a grid can have a help context of
        // its own besides the topics in its rows.
        if (const auto* v = qobject_cast<const QAbstractItemView*>(o))
            collectGrid(v, where, uses);
    }
}

// The tab widgets below root that no other tab widget below root holds.
QList<QTabWidget*> outerTabs(QWidget* root) {
    // Working on the outer tab widgets alone lets visitTabs go down level by level: an inner tab
    // widget is found again when the page that holds it becomes the root.
    QList<QTabWidget*> out;
    for (QTabWidget* t : root->findChildren<QTabWidget*>()) {
        bool nested = false;
        // The climb ends at root, so tab widgets above root, such as the one whose page root is,
        // do not make t count as nested.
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
    // Depths 0 to 3 are visited, which makes four levels of tabs within tabs.
    if (depth > 3)
        return;
    for (QTabWidget* t : outerTabs(root)) {
        // A hidden tab widget belongs to a part of the window that the present property does not
        // show, so its pages are left out.
        if (!t->isVisible())
            continue;
        // The page in front is remembered and put back after the loop, so the next property or
        // button starts from the page it would have had.
        const int was = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            // Pages the user can't reach for this property are skipped; their labels would not be
            // places where the program opens help.
            if (!t->isTabVisible(i) || !t->isTabEnabled(i))
                continue;
            // Changing the page and processing events lets the page's own handlers set captions
            // and tags before they are collected. Collected earlier, the labels could still hold
            // the values of the page's previous use.
            t->setCurrentIndex(i);
            QApplication::processEvents();
            const QString here = where + QStringLiteral(" / ") + t->tabText(i);
            collectWidgets(t->widget(i), here, uses);
            // The place grows with the depth, for example "100 Aspen / Loans / First", so a
            // missing topic can be traced to its page.
            visitTabs(t->widget(i), here, uses, depth + 1);
        }
        t->setCurrentIndex(was);
    }
}

// The topics a dialog opens: its tagged labels and what its Help buttons ask for.
void collectDialog(QDialog* d, const QString& where, TopicUses& uses) {
    // The dialog is shown without waiting for an answer, so the function can go on, read its
    // widgets and press its buttons.
    d->show();
    QApplication::processEvents();
    collectWidgets(d, where, uses);
    QList<int> asked;
    // A reference to the program's own hook, so the assignment below redirects the dialog's
    // buttons. The copy in was is what gets put back.
    auto& hook = commonServices().upward.showHelpNum;
    const auto was = hook;
    // Recording the number instead of opening the viewer keeps b->click() from stopping at a modal
    // window. The lambda refers to the local list, so the hook must be restored before this
    // function returns.
    hook = [&asked](int n) { asked << n; };
    for (QPushButton* b : d->findChildren<QPushButton*>()) {
        // The accelerator sign is removed, so "&Help" and "Help" both match. Other captions do
        // not, "Written Help" among them; the rent roll editor's topic is added in collectTables
        // instead.
        if (QString(b->text()).remove(QLatin1Char('&')).trimmed() != QLatin1String("Help") || !b->isEnabled())
            continue;
        // Cleared before each click, so that the numbers that follow belong to this button. One
        // click may ask for several topics, and all of them are taken.
        asked.clear();
        b->click();
        for (int n : asked)
            uses.add(n, where + QStringLiteral(": ") + b->objectName() + QStringLiteral(" (Help button)"));
    }
    hook = was;
    d->hide();
}

// Some topics depend on the property's family, type or loan, so a walk through the window would
// reach them only with the right sample. Reading the tables and constants behind the clicks
// collects them whatever the samples hold.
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
        // A row serves several controls that share their topics, and the first stands for them in
        // the place name. The row must therefore list at least one control.
        const QString c = QLatin1String(r.controls.front());
        uses.add(r.purchase, QStringLiteral("main window: %1 (purchase and hold)").arg(c));
        uses.add(r.portfolio, QStringLiteral("main window: %1 (portfolio)").arg(c));
        uses.add(r.discount, QStringLiteral("main window: %1 (discounted purchase)").arg(c));
        uses.add(r.fixFlip, QStringLiteral("main window: %1 (fix and flip)").arg(c));
    }
    for (const TIndicatorDef& d : IndicatorDefs())
        uses.add(d.helpTopic, QStringLiteral("Indicators page: %1 \"%2\" (Help)").arg(QLatin1String(d.button),
                                                                                  QLatin1String(d.text)));
    // The three kinds of adjustable loan have tables of their own, and a topic may appear in just
    // one of them.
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
    // The loan types are walked by number from 0 up to MtgTypeCount, so a type added to the enum
    // and the count is covered here without a change.
    for (int t = 0; t < MtgTypeCount; ++t)
        uses.add(GetMtgTypeHelpNumFromDR(static_cast<TcfMtgType>(t)),
                 QStringLiteral("loan editor Help and mortgage caption: loan type %1").arg(t));
    // From here on the topics are single constants used by the pages and questions. Naming the
    // constants and not their numbers keeps this list in step when a topic is renumbered.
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
    // A question is answered with its cancel button where it has one, otherwise with the first
    // button. No message window can then hold up the run.
    commonServices().messages.show = [](const MessageRequest& r) { return r.cancelButton > 0 ? r.cancelButton : 1; };
    for (const program_dialogs::Dialog& d : program_dialogs::entryDialogs(fm)) {
        // The dialog is destroyed at the end of its turn, before the next one is made, so at most
        // one of them exists at a time.
        std::unique_ptr<QDialog> dialog = d.make();
        collectDialog(dialog.get(), QLatin1String(d.where), uses);
    }
    // The whole message service is put back, because the walk through the window that follows
    // relies on the normal messages reaching the start helper.
    commonServices().messages = shown;
}

// A panel has a topic of its own for its title, and further ones for its lines.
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
    // The variants are full copies, so a change made for one of them does not reach the others or
    // the caller's property. A buyer with a first loan yields 15 variants: the base, ten loan
    // types, itemized expenses, funded reserves and two investor statuses. Other properties yield
    // 5.
    std::vector<std::pair<QString, TProperty>> variants{{who, base}};
    const bool buyer = AnalTypeIsBuyer(base.DR.cfAnalType);
    if (buyer && base.DR.cfMtgArr[1].MtgType != TcfMtgType::NoLoan) {
        // The types a buyer's first loan may have (HELOC, MTA and the variable
        // interest-only loan belong to no buyer).
        for (int t : {0, 1, 2, 3, 4, 5, 6, 7, 8, 13}) {
            TProperty p = base;
            // The loan type is set on top of the base property's other loan data, and both
            // mortgage insurance percentages are made non-zero, so that the projection has such
            // insurance to calculate with.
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
        // A yearly amount and up-front amounts from both buyer and seller are set together, so the
        // reserves are paid in by each of the three ways in the same projection.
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
    // The text of each notice is kept and the notice answered as in collectDialogs. They do not
    // fail the test, since the made-up loans can lack data; they are printed at the end.
    QStringList notices;
    commonServices().messages.show = [&notices](const MessageRequest& r) {
        notices << r.text;
        return r.cancelButton > 0 ? r.cancelButton : 1;
    };
    for (auto& [name, prop] : variants) {
        // Fresh arrays for each variant, so that no figure of the previous one is left in a row
        // the present one does not fill. TAllObj is given plain pointers to them and to the
        // property, which must stay alive until the view models below are done.
        auto ar = TMonthArrObj::Create();
        auto yar = TYearArrObj::Create();
        // The holder is built on the variant's own reserve data, not on a copy, so the calculation
        // works with the amounts set above.
        TRepReserves holder(&prop.RRD);
        TAllObj ao(&prop, ar.get(), yar.get(), &holder, nullptr, nullptr);
        // The calculation has to come first: the sheet rows and the APOD and ROI panels below all
        // read what it leaves in the arrays.
        CalcAO(ao);
        SheetInput in;
        in.prop = &prop;
        in.yar = yar.get();
        in.ar = ar.get();
        // 482 months are 40 years and 2 months, so the horizon reaches into year 41.
        SetMaxCalcVars(480 + 2, in.horizon);
        // With this switch the rows that a sheet would leave out for lack of figures are built
        // too, so their topics are collected without a sample for each case.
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
        // Year 1 and a later year are both shown, because a panel may change its lines after the
        // first year.
        for (int year : {1, 2}) {
            ApodViewModel apod;
            apod.Refresh(ao, year, false);
            for (int pnl = 0; pnl < ApodViewModel::PanelCount; ++pnl)
                collectPanel(apod.panel(ApodViewModel::Panel(pnl)), QStringLiteral("APOD page"), uses);
            RoiViewModel roi;
            roi.Refresh(ao, year, true);
            // The pointers refer to panels inside roi, which lives until the end of this turn of
            // the year loop.
            for (const TPanelView* v : {&roi.returnPanel(), &roi.taxablePanel(), &roi.taxBlock()})
                collectPanel(*v, QStringLiteral("ROI page"), uses);
        }
    }
    commonServices().messages = shown;
    // Many variants give the same notice, so each text is printed once per property.
    notices.removeDuplicates();
    if (!notices.isEmpty())
        qInfo("notices of the variants of %s: %s", qPrintable(who), qPrintable(notices.join(QStringLiteral(" | "))));
}

// Every property of the database, read as the program reads it, projected.
void collectDatabase(const QString& dbPath, TopicUses& uses) {
    SqliteDb db;
    ASSERT_TRUE(db.open(dbPath, DbOpenMode::OpenExisting));
    // The numbers are read into a list first, and the inner block ends the statement before the
    // properties are loaded through the same connection.
    QList<qint64> ids;
    {
        SqlStatement q;
        ASSERT_TRUE(q.prepare(db, SqlText("SELECT pr1ID FROM prTbl1 ORDER BY pr1ID")));
        while (q.step() == SqlStatement::Step::Row)
            ids << q.asInt("pr1ID");
    }
    // A nearly empty database would make the walk pass without testing much. The same lower limit
    // of nine is used for the window's list.
    EXPECT_GE(ids.size(), 9);
    for (qint64 id : ids) {
        TProperty prop;
        // A property that can't be read ends the collection here, since the projection would
        // otherwise run on a half-filled record.
        ASSERT_TRUE(GetPropFromDBNoPicture(prop, db, id));
        collectProjected(prop, prop.DR.cfAddress, uses);
    }
}

// Every page of the properties the window lists.
void collectWindow(TcfTabFm& fm, TopicUses& uses) {
    // The window is driven as a user would drive it, by clicks on the list and the two buttons,
    // because the labels get their tags from the handlers behind those clicks.
    QTreeWidget* tree = fm.PropTree();
    auto* entryBtn = fm.ctrl<QAbstractButton>(QStringLiteral("DataEntryBtn"));
    auto* analysisBtn = fm.ctrl<QAbstractButton>(QStringLiteral("DataAnalysisBtn"));
    // Every analysis type: the list shows all the properties.
    cfPropFilter.pfAnalTypeStr = kAllAnalysisTypes;
    // The filter is global, so both parts are set here and not assumed. Without this a filter of
    // one type would hide samples, and their pages would be missed without notice.
    cfPropFilter.pfPropTypeStr = kAllPropertyTypes;
    LoadPropTreeAndSelect(tree, cfPropFilter);
    QApplication::processEvents();
    EXPECT_GE(tree->topLevelItemCount(), 9);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = tree->topLevelItem(i);
        // The item must be scrolled into view before its rectangle is taken. For an item outside
        // the view the rectangle lies outside the viewport and the click would miss it.
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
        QApplication::processEvents();
        // The name is taken from the property the window has loaded and not from the list item, so
        // the place tells what was really on the screen.
        const QString who = fm.FProp->DR.cfAddress;
        // A first collection before either button is pressed covers what the window shows right
        // after a selection.
        collectWidgets(&fm, who, uses);
        for (QAbstractButton* b : {entryBtn, analysisBtn}) {
            // Not every property offers both buttons; one that is hidden or disabled can't be used
            // for it.
            if (!b || !b->isVisible() || !b->isEnabled())
                continue;
            b->click();
            QApplication::processEvents();
            // The whole window is collected first, for the parts outside the tabs, and visitTabs
            // then brings up the pages one after another. Places found twice are entered once by
            // TopicUses.
            collectWidgets(&fm, who, uses);
            visitTabs(fm.centralWidget(), who, uses);
        }
    }
}

// A topic as a reader sees it: text is plain even where the database stores HTML, so lengths,
// sentences and comparisons with the viewer do not depend on markup.
struct Written {
    QString desc;
    QString text;
};

QMap<int, Written> installedTopics() {
    QMap<int, Written> out;
    SqliteDb db;
    // The database is the one the build installs below its binary folder, not one made for the
    // test, so the checks are about the texts users get.
    const QString pf = QStringLiteral(QA_BINARY_DIR "/share/QuorvaneAnalyzer/Help.qadb");
    // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
    // After a failed opening the map is simply empty, and the tests that need a topic report it.
    EXPECT_TRUE(db.open(pf, DbOpenMode::OpenExisting)) << pf.toStdString();
    SqlStatement q;
    EXPECT_TRUE(q.prepare(db, SqlText("SELECT HelpNum, HelpDesc, HelpBlobIs, HelpBlob FROM cfHelp")));
    while (q.step() == SqlStatement::Step::Row) {
        const QString raw = QString::fromUtf8(q.asBlob("HelpBlob"));
        QString text = raw;
        // A value of 1 marks the stored text as HTML. It is turned into plain text by Qt's own
        // document class, which is also what a text browser shows, so the result can be compared
        // with the viewer.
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
    // An end is one of the four marks followed by white space or the end of the text. "It is 0.5
    // %. Note: see below." counts three: the point in 0.5 is followed by a digit and is left out,
    // and the colon is counted.
    static const QRegularExpression end(QStringLiteral("[.!?:](\\s|$)"));
    return int(text.count(end));
}

void writeList(const TopicUses& uses) {
    const QString pf = qEnvironmentVariable("QA_HELP_TOPICS_LIST");
    // Without the variable nothing is written, so an ordinary test run leaves no file behind.
    if (pf.isEmpty())
        return;
    QFile f(pf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    // One line for each topic: the number, a tab, then up to three places joined by semicolons.
    for (auto it = uses.all().cbegin(); it != uses.all().cend(); ++it)
        f.write(QStringLiteral("%1\t%2\n").arg(it.key()).arg(it.value().join(QStringLiteral("; "))).toUtf8());
}

}  // namespace

TEST(HelpTopics, EveryTopicTheProgramOpensIsWrittenInTheInstalledHelp) {
    TopicUses uses;
    // The tables come first. As TopicUses keeps the first three places, a topic found both here
    // and in the window is reported with the place names from the tables.
    collectTables(uses);
    first_start::FirstStart start;
    start.answer = [](QWidget* dialog) {
        // Notices that offer to come again are answered so; others are recorded.
        return first_start::pressMessageButton(dialog, QStringLiteral("Remind me again next time"));
    };
    // The dialogs are made from the window as it stands after the start, before the walk selects
    // other properties. The database is read last, through a second connection to the file the
    // program has open.
    const int rc = start.run([&](TcfTabFm& fm) {
        collectDialogs(fm, uses);
        collectWindow(fm, uses);
        collectDatabase(DM().MainConnection.pathFile(), uses);
    });
    EXPECT_EQ(rc, 0);
    // Written before the checks, so that the list is there to look at when they fail.
    writeList(uses);
    // The window and the tables together reach far more than a handful.
    EXPECT_GT(uses.all().size(), 200);

    const QMap<int, Written> written = installedTopics();
    // Missing topics and weak texts are gathered first and reported together, so one run shows the
    // whole list. The even and odd numbers are kept apart in the report.
    QStringList missingEven, missingOdd, weak;
    for (auto it = uses.all().cbegin(); it != uses.all().cend(); ++it) {
        const int n = it.key();
        const QString line = QStringLiteral("%1 (%2)").arg(n).arg(it.value().join(QStringLiteral("; ")));
        const auto w = written.constFind(n);
        if (w == written.cend()) {
            (n % 2 == 0 ? missingEven : missingOdd) << line;
            continue;
        }
        // A topic is weak if its description is blank or longer than 50 characters, if it has
        // fewer than three sentence ends, or if its text has fewer than 120 characters once runs
        // of white space are reduced to one blank.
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
    // A missing widget fails here before its rectangle is asked for. The failure leaves this
    // helper but not the test.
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
    // The three topics are looked for before the program starts, so a missing text is reported as
    // such and not as a wrong viewer.
    for (int n : {494, PurchaseFinancingHelpTopic, 514})
        ASSERT_TRUE(written.contains(n)) << n;
    first_start::FirstStart start;
    start.answer = [](QWidget* dialog) {
        return first_start::pressMessageButton(dialog, QStringLiteral("Remind me again next time"));
    };
    // The viewer's texts in the order the viewers open: first the caption, then the loan editor,
    // then the Defaults dialog. Its size also tells the waits below which step is done.
    QStringList shown;
    // The reader closes the viewer by its own button, which lets the click that opened it go on.
    // Without a text box it adds an empty entry, so the count still moves and the comparison at
    // the end fails, not the wait.
    const auto readViewer = [&shown](QWidget* viewer) {
        auto* text = viewer->findChild<QTextBrowser*>(QStringLiteral("RichEdit"));
        shown << (text ? text->toPlainText().simplified() : QString());
        viewer->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    };
    const int rc = start.run([&](TcfTabFm& fm) {
        // The caption "Purchase Price" and the topic expected from the loan editor both belong to
        // a purchase and hold, so the property selected at the start must be one.
        ASSERT_EQ(fm.FProp->DR.cfAnalType, TcfAnalType::cfPurchase);
        clickAt(fm.ctrl<QAbstractButton>(QStringLiteral("DataEntryBtn")));
        QTabWidget* entry = fm.tabControl(QStringLiteral("DataEntryTabControl"));
        entry->setCurrentIndex(0);
        QApplication::processEvents();
        auto* price = fm.findChild<QLabel*>(QStringLiteral("PropBuyerPurchasePriceEditLbl"));
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->text(), QStringLiteral("Purchase Price"));
        ASSERT_TRUE(price->isVisible());
        // The reader is set up before the click, because the click opens a modal window and does
        // not return until that is closed.
        first_start::whenModalShows(QStringLiteral("THelpViewFm"), readViewer);
        clickAt(price);
        (void)QTest::qWaitFor([&] { return shown.size() >= 1 && !QApplication::activeModalWidget(); }, 20000);

        entry->setCurrentIndex(1);
        QApplication::processEvents();
        // Two windows are stacked here: this handler runs while the editor is open and sets up a
        // second one for the viewer that opens above it.
        first_start::whenModalShows(QStringLiteral("TcfEdMtgBuyer1Fm"), [&](QWidget* editor) {
            first_start::whenModalShows(QStringLiteral("THelpViewFm"), readViewer);
            clickAt(editor->findChild<QLabel*>(QStringLiteral("PriceDescLbl")));
            (void)QTest::qWaitFor([&] { return shown.size() >= 2 && QApplication::activeModalWidget() == editor; },
                                  20000);
            // The wait before this line makes sure the editor is the active window again. Cancel
            // leaves the loan as it was.
            editor->findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
        });
        clickAt(fm.ctrl<QPushButton>(QStringLiteral("EditBuyerMtgBtn1")));
        (void)QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 20000);

        // The Defaults dialog follows the same pattern as the editor, set up here before the menu
        // item opens it, and is closed without saving through a button.
        first_start::whenModalShows(QStringLiteral("TcfEdDefltFm"), [&](QWidget* defaults) {
            first_start::whenModalShows(QStringLiteral("THelpViewFm"), readViewer);
            clickAt(defaults->findChild<QPushButton*>(QStringLiteral("HelpBtn")));
            (void)QTest::qWaitFor([&] { return shown.size() >= 3 && QApplication::activeModalWidget() == defaults; },
                                  20000);
            defaults->close();
        });
        fm.menuItem(QStringLiteral("MenuItem4"))->trigger();
        (void)QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 20000);
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(start.unexpected, QStringList());
    // The size is asserted first because the lines below index the list. A viewer that did not
    // open would otherwise be an access past its end.
    ASSERT_EQ(shown.size(), 3);
    // Both texts are reduced to single blanks, so the viewer's line breaks and those of the stored
    // text do not count as a difference.
    EXPECT_EQ(shown[0], written[494].text.simplified());
    EXPECT_EQ(shown[1], written[PurchaseFinancingHelpTopic].text.simplified());
    EXPECT_EQ(shown[2], written[514].text.simplified());
}

namespace {

// A topic's text as one line.
QString topicText(const QMap<int, Written>& written, int n) { return written.value(n).text.simplified(); }

// money0 writes whole figures and money2 two decimals, both with commas, as in "134,400" and
// "-15,822.73". Topics must write their figures in the same way to match.
QString money0(double x) { return stDblToStrCommas0(x); }
QString money2(double x) { return stDblToStrCommas2(x); }

// One figure a topic gives, as the program works it out.
struct TopicFigure {
    // The number of the topic that must contain the fragment. A topic has as many entries as it
    // gives figures.
    int topic;
    // A short name for the figure; it appears only in the trace of a failed check.
    QString what;
    // The words of the topic that carry the figure, built from the program's value.
    QString fragment;
};

// A purchase of the price with no loans, projected over 41 years.
struct Projected {
    // A copy of the property, kept with its arrays, because several checks compare a projected
    // figure with the property it came from.
    TProperty prop;
    std::unique_ptr<TMonthArrObj> ar = TMonthArrObj::Create();
    std::unique_ptr<TYearArrObj> yar = TYearArrObj::Create();
    // Takes a property as it is, with its loans, reserves and taxes, and uses the rounding set in
    // it.
    explicit Projected(const TProperty& p) : prop(p) {
        TprMaxCalcVarsRec horizon;
        SetMaxCalcVars(480 + 2, horizon);
        // The scope object must have a name and live until the calculation is done. It sets the
        // rounding for the code that runs below it in this constructor.
        RoundDollarsScope rounding(prop.DR.cfRoundDollars);
        CalcTimeArrays(prop, false, horizon, *ar, *yar, nullptr);
    }
    // Builds the simplest purchase that shows a price grow: bought for cash, both loans off, and
    // the future value set by a yearly appreciation percentage. The price and the rounding are
    // then the only things that differ between two such objects.
    Projected(double price, double appreciationPct, bool roundDollars) {
        prop.DR.cfAnalType = TcfAnalType::cfPurchase;
        prop.DR.cfBuyerPrice = price;
        prop.DR.cfRoundDollars = roundDollars;
        prop.DR.cf100PctDown = true;
        prop.DR.cfMtgArr[1].MtgType = TcfMtgType::NoLoan;
        prop.DR.cfMtgArr[2].MtgType = TcfMtgType::NoLoan;
        prop.DR.cfUseFutureValue = TUseFutureValue::cfUseSAppreciation;
        prop.FV.cfFutureValue1 = appreciationPct;
        TprMaxCalcVarsRec horizon;
        SetMaxCalcVars(480 + 2, horizon);
        // The rounding comes from the argument, which was also stored in the property above, so
        // the two agree.
        RoundDollarsScope rounding(roundDollars);
        CalcTimeArrays(prop, false, horizon, *ar, *yar, nullptr);
    }
};

// The figures are taken by value: the routine fills in the open ones in this copy, which is
// returned. Callers can pass a literal in the order market price, discount in dollars, discount in
// percent, discounted price.
TDiscountFigures solved(TDiscountFigures f) {
    discountSolve(f);
    return f;
}

// A sample property as the installed sample file holds it.
TProperty sampleProperty(const QString& addressStart) {
    // The start of the address is enough, and the first match is taken. So "100 Aspen" finds "100
    // Aspen (Single-family)".
    for (const TProperty& p : installedSampleProperties())
        if (p.DR.cfAddress.startsWith(addressStart))
            return p;
    // A missing sample is recorded as a failure and an empty property returned, because an ASSERT
    // can't be used in a function with a result.
    ADD_FAILURE() << "no sample " << addressStart.toStdString();
    return TProperty{};
}

// The yearly spreadsheet rows of a projected property from the row with the
// help topic on, as the Spreadsheets page shows them.
std::vector<SheetRow> sheetRowsFrom(const Projected& p, int help) {
    // testGrid is not set here, unlike in collectProjected: the rows should be those a user sees
    // for this property, without the optional ones that have no figures.
    SheetInput in;
    in.prop = &p.prop;
    in.yar = p.yar.get();
    in.ar = p.ar.get();
    SetMaxCalcVars(480 + 2, in.horizon);
    in.hidesTaxes = GetAnalHidesTaxes(p.prop);
    for (int section = 0; section < SheetSectionCount; ++section) {
        const std::vector<SheetRow> rows = buildSection(in, section, TSheetPeriod::Year).rows;
        // The first row with the topic in the first section that has one is taken. The result runs
        // from it to the end of that section, so callers can read the rows that follow by
        // position.
        const auto at = std::find_if(rows.begin(), rows.end(), [help](const SheetRow& r) { return r.help == help; });
        if (at != rows.end())
            return std::vector<SheetRow>(at, rows.end());
    }
    ADD_FAILURE() << "no row with topic " << help;
    return {};
}

// "label = first cell" of the rows, one line each, for the count of rows.
QString rowsText(const std::vector<SheetRow>& rows, std::size_t count) {
    // A heading has no cells and gives "GROSS EQUITY AT PURCHASE = " with nothing after the sign;
    // a figure gives "Market Price = $420,000". If there are fewer rows than asked for, the text
    // is shorter and the comparison fails.
    QStringList out;
    for (std::size_t i = 0; i < count && i < rows.size(); ++i)
        out << rows[i].label.simplified() + QStringLiteral(" = ") +
                   (rows[i].cells.isEmpty() ? QString() : rows[i].cells.first());
    return out.join(QLatin1Char('\n'));
}

}  // namespace

// The figures the topics give (defaults, worked examples, counts) are built
// from the program's own values and routines; each must stand in its topic,
// so that a topic and the code cannot drift apart unseen.
TEST(HelpTopics, TheFiguresOfTheTopicsAreThoseOfTheProgram) {
    const QMap<int, Written> written = installedTopics();
    // Looks up a default by the name of its box in the Defaults dialog, as the text the box would
    // show.
    const auto deflt = [](const char* box) { return DefltBoxDefaultText(QLatin1String(box)); };

    // Worked examples of the discount calculator, solved by its own routine.
    const TDiscountFigures newMarket = solved({250000, 30000, 15, 170000});
    // A zero stands for a figure not given, and the routine works it out from the two that are.
    // 200,000 at 10 % is a discount of 20,000 and a price of 180,000, and the next line goes the
    // other way, from 180,000 and 10 % to 200,000.
    const TDiscountFigures marketAndPct = solved({200000, 0, 10, 0});
    const TDiscountFigures priceAndPct = solved({0, 0, 10, 180000});
    // 30,000 off 200,000 leaves 170,000, which is 15 %. Below, a price of 150,000 for the same
    // market price means 50,000 off, or 25 %. In newMarket above, by contrast, all four figures
    // are filled and 250,000 no longer fits the other three.
    const TDiscountFigures marketAndDollars = solved({200000, 30000, 0, 0});
    const TDiscountFigures marketAndPrice = solved({200000, 0, 0, 150000});

    // The escalated price, with and without dollar rounding.
    const Projected rounded(250000, 5, true);
    // Same price and appreciation as above. The pair exists because the topics quote the year-2
    // figure both with and without rounding.
    const Projected exact(250000, 5, false);

    // A first loan of 80 % of 200,000 with one point financed.
    TcfDataRec loanDR;
    // This record is also the starting point for the checks further down: the two loans, the
    // discounted purchase, the missing loan data and the cash purchase each work on a copy of it.
    loanDR.cfAnalType = TcfAnalType::cfPurchase;
    loanDR.cfBuyerPrice = 200000;
    loanDR.cfMtgArr[1].MtgType = TcfMtgType::FixedFullyAmortized;
    loanDR.cfMtgArr[1].MtgDownPmtPct = 20;
    loanDR.cfMtgArr[1].MtgPointsPct = 1;
    // The point is added to the loan and not paid in cash. The initial investment should then
    // count no points, which is what the entry "financed points left out" looks at.
    loanDR.cfMtgArr[1].MtgPointsInclude = true;
    loanDR.cfMtgArr[1].MtgInterest = 6.5;
    loanDR.cfMtgArr[1].MtgAmortPeriod = 30;
    loanDR.cfMtgArr[1].MtgTerm = 30;
    loanDR.cfMtgArr[2].MtgType = TcfMtgType::NoLoan;
    const TInitialInvestmentParts loanParts = GetPurchaseInvestmentParts(loanDR, 0, 0);

    // Taxes and insurance in percent of an existing property bought for
    // 250,000 and worth 400,000 today.
    TProperty owner;
    // The two prices differ on purpose, to show which one the percentages are taken of. 1.2 % of
    // 250,000 is 3,000 and 0.5 % is 1,250; of 400,000 they would be 4,800 and 2,000, and the
    // topics' sentences would not match.
    owner.DR.cfAnalType = TcfAnalType::cfPortfolio;
    owner.DR.cfSellerPrice = 250000;
    owner.DR.cfSellerCurrentValue = 400000;
    owner.ERA[1].cfUseTaxesPct = true;
    owner.ERA[1].cfTaxesPctDol = 1.2;
    owner.ERA[1].cfUseInsurancePct = true;
    owner.ERA[1].cfInsurancePctDol = 0.5;

    // A syndication of an initial investment of 250,000 with a fee of 2 % of it.
    TProperty syndicated;
    // The fee is 2 % of 250,000, or 5,000. An investor with 20 % puts in 50,000 and pays 1,000 of
    // the fee, 51,000 together.
    syndicated.DR.cfAnalType = TcfAnalType::cfPurchase;
    syndicated.CO.cfInitialInvestment = 250000;
    syndicated.DR.sySponsorAcqFeeUse = TsySponsorAcqFeeUse::syUsePctOfInitInvestment;
    syndicated.DR.sySponsorAcqFeeDbl = 2;

    // The index forecast of an adjustable loan.
    TMortgage arm;
    // The adjustments add up: 1 from month 61, another 0.5 from month 73, then 0.25 every 12
    // months. The first of those falls in month 73 + 12 = 85, so month 84 still has 1.5, month 85
    // has 1.75 and month 97 has 2.
    arm.MtgArmAdjMonth1 = 61;
    arm.MtgArmAdjPct1 = 1;
    arm.MtgArmAdjMonth2 = 73;
    arm.MtgArmAdjPct2 = 0.5;
    arm.MtgArmAdjMonth3 = 12;
    arm.MtgArmAdjPct3 = 0.25;
    TMortgage armNoSecond = arm;
    // With no month for the second change it is expected together with the first one, so month 61
    // should already give 1 + 0.5 = 1.5.
    armNoSecond.MtgArmAdjMonth2 = 0;

    // Estimated expenses of 40 % of the income, and of 10,000 a year, with an escalator of 5 %.
    TProperty estimated = referenceR1();
    // One property serves both cases: the percentage is checked first, then the same estimate is
    // switched to dollars. The escalator of 5 % is set for both, so it would show if it were
    // applied to the percentage as well.
    estimated.ER.cfUseItemizedExpenses = false;
    estimated.ER.cfEstExpenseEscPct = 5;
    estimated.ER.cfUseEstExpensesAs = TUseEstExpensesAs::AsPctGOI;
    estimated.ER.cfEstExpenses = 40;
    // Year 3 must be 40 % of that year's income and nothing more; an escalated figure would be
    // about a tenth higher. The second condition makes sure that the income itself grows,
    // otherwise following it would prove nothing.
    const bool pctFollowsIncome =
        std::abs(GetEstAnnualExpensesForYear(estimated, 3) - 0.4 * GetGOIForYear(estimated, 3)) < 0.01 &&
        GetGOIForYear(estimated, 3) > GetGOIForYear(estimated, 1);
    estimated.ER.cfUseEstExpensesAs = TUseEstExpensesAs::AsDollars;
    estimated.ER.cfEstExpenses = 10000;
    // Two escalations lie between year 1 and year 3: 10,000 x 1.05 x 1.05 = 11,025.
    const bool dollarsEscalated = std::abs(GetEstAnnualExpensesForYear(estimated, 3) - 11025) < 0.01;

    // A purchase with funded reserves: what a sale adds to the last flow of
    // the NPV and the MIRR, and the first flow of an owner.
    const Projected reserves(referenceR4());
    // The year used for the returns in the checks below, for the property with reserves and for
    // the owner's alike.
    const int n = 5;
    const double total = reserves.yar->cfTotalProceedsAfterTaxArrYear[n];
    // The balance must be well above zero, or the total proceeds and the sale proceeds would be
    // the same and the checks could not tell them apart. The sum is compared within a cent.
    const bool reservesCount = reserves.yar->cfRepResArrYearBalanceGt0[n] > 100 &&
                               std::abs(total - reserves.yar->cfSaleProceedsAfterTaxArrYear[n] -
                                        reserves.yar->cfRepResArrYearBalanceGt0[n]) < 0.01;
    // Compared for exact equality: the flows are expected to take over the array's value itself
    // and not to work it out again. The condition on the reserves comes first, since the result
    // means nothing without them.
    const bool npvAddsTotal =
        reservesCount && GetNPVFlowsEndYear(reserves.prop, *reserves.ar, *reserves.yar, true, n).saleAdded == total;
    const bool mirrAddsTotal =
        reservesCount && GetMIRRFlowsEndYear(reserves.prop, *reserves.yar, true, n).saleAdded == total;
    const Projected owner3(referenceR3());
    // The first flow is money paid, so it is the year-1 total with its sign turned. For an owner
    // the property is treated as if bought for what a sale after the first year would bring.
    const bool ownerStartsFromTotal =
        GetMIRRFlowsEndYear(owner3.prop, *owner3.yar, true, n).F[0] == -owner3.yar->cfTotalProceedsAfterTaxArrYear[1] &&
        GetNPVFlowsEndYear(owner3.prop, *owner3.ar, *owner3.yar, true, n).F[0] == -owner3.yar->cfTotalProceedsAfterTaxArrYear[1];

    // Two loans on a price of 200,000: 20 % down on the first, 30,000 lent by the second.
    TcfDataRec twoLoans = loanDR;
    // The second loan is given as an amount, the first by its down payment. The price of 200,000
    // less 160,000 and 30,000 leaves 10,000, while the first loan's own 20 % would be 40,000.
    twoLoans.cfMtgArr[2].MtgType = TcfMtgType::FixedFullyAmortized;
    twoLoans.cfMtgArr[2].MtgLoanAmountNotInclude = 30000;
    twoLoans.cfMtgArr[2].MtgInterest = 7;
    twoLoans.cfMtgArr[2].MtgAmortPeriod = 15;
    twoLoans.cfMtgArr[2].MtgTerm = 15;
    const bool priceLessBothLoans = GetPurchaseDownPayment(twoLoans) == 10000;
    // The loan-to-value of a discounted purchase: of its market price.
    TcfDataRec discounted = loanDR;
    // The price paid and the market price differ, so the base of the percentage shows: a loan of
    // 160,000 is 64 % of 250,000 but 80 % of 200,000.
    discounted.cfAnalType = TcfAnalType::cfDiscount;
    discounted.cfAcquirePrice = 200000;
    discounted.cfMarketPrice = 250000;
    const bool ltvOfMarket =
        std::abs(GetMtgLTVFromDR(1, discounted) - GetMtgLoanAmountFromDR(1, discounted) / 250000 * 100) < 1e-9;

    // The Compare page's box that leaves the group column out.
    QString summaryBox;
    // The caption is read from the window's own table, so a renamed box makes the topic's sentence
    // fail until it is changed too.
    for (const TFrameCtrlDef& d : frameCtrlTable())
        if (QLatin1String(d.name) == QLatin1String("GroupShowSummaryCB"))
            summaryBox = QString::fromLatin1(d.caption);

    // 100 Aspen with 5,000 of reserves funded at the purchase, sold at the end
    // of year 1: the after-tax returns add the total proceeds, the row below
    // "= Sale Proceeds after Tax" (926) adding the reserve balance (918).
    TProperty aspenFunded = sampleProperty(QStringLiteral("100 Aspen"));
    // Just the buyer's up-front amount is changed in the sample. The reserve balance at the end of
    // year 1 should then be these 5,000 unchanged.
    aspenFunded.RRD.BuyerUpFrontDollars = 5000;
    const Projected aspen(aspenFunded);
    const double aspenTotal = aspen.yar->cfTotalProceedsAfterTaxArrYear[1];
    const std::vector<SheetRow> aspenProceeds = sheetRowsFrom(aspen, 926);
    // The next lines read the second and third row. Fewer rows end the test here, not with an
    // access past the end.
    ASSERT_GE(aspenProceeds.size(), 3u);
    // The order is part of what the topics say ("below them"): sale proceeds 926, then the reserve
    // balance 918, then the total 984.
    EXPECT_EQ(aspenProceeds[1].help, 918);
    EXPECT_EQ(aspenProceeds[2].help, 984);
    // The topics quote this caption, so it is taken from the row itself.
    const QString reserveRow = aspenProceeds[1].label.simplified();
    // The three kinds of after-tax return are tested together, because the topics name them in one
    // sentence. If one of them added a different amount, that sentence would no longer hold for
    // all.
    const bool aspenAddsTotal =
        aspen.yar->cfRepResArrYearBalanceGt0[1] == 5000 &&
        aspenTotal == aspen.yar->cfSaleProceedsAfterTaxArrYear[1] + aspen.yar->cfRepResArrYearBalanceGt0[1] &&
        GetIRRFlowsEndYear(aspen.prop, *aspen.yar, true, 1, aspen.yar->cfAfterTaxCashFlowArrYear).saleAdded ==
            aspenTotal &&
        GetMIRRFlowsEndYear(aspen.prop, *aspen.yar, true, 1).saleAdded == aspenTotal &&
        GetNPVFlowsEndYear(aspen.prop, *aspen.ar, *aspen.yar, true, 1).saleAdded == aspenTotal;
    // The NPV of year 1, and what it would be with the sale proceeds after tax alone.
    TReturnFlows saleAlone = GetNPVFlowsEndYear(aspen.prop, *aspen.ar, *aspen.yar, true, 1);
    // The flow of year 1 already holds the total proceeds. Adding the sale proceeds and taking the
    // total away leaves it lower by the reserve balance of 5,000.
    saleAlone.F[1] += aspen.yar->cfSaleProceedsAfterTaxArrYear[1] - saleAlone.saleAdded;
    // The two results differ by 4,545.45, which is 5,000 discounted for one year at 10 %. The
    // figures are written out to pin the example down; a change to the sample or to its discount
    // rate will show here.
    EXPECT_EQ(money2(aspen.yar->cfNPVEndYear[1]).toStdString(), "-15,822.73");
    EXPECT_EQ(
        money2(fiNetPresentValue(saleAlone.flows(), aspen.prop.DR.cfNpvDiscountRate / 100).value_or(0)).toStdString(),
        "-20,368.18");

    // 400 Ridge Way, bought at 357,000 below a market price of 420,000 with
    // 20 % down: the gross equity at purchase is the market price less the
    // loan, not the down payment, in the block of 927 and in year 1 of 1001.
    const Projected ridge(sampleProperty(QStringLiteral("400 Ridge Way")));
    // The loan is 80 % of the 357,000 paid, or 285,600. Taken from the market price of 420,000 it
    // leaves 134,400 of equity, while the down payment is 357,000 - 285,600 = 71,400.
    const double ridgeEquity = CalcGrossEquityAtPurchase(ridge.prop);
    const double ridgeDown = GetPurchaseDownPayment(ridge.prop.DR);
    EXPECT_EQ(ridgeEquity, 134400);
    EXPECT_EQ(ridgeDown, 71400);
    // The signs appear twice in the expected text, as in "= Gross Equity at Purchase = =
    // $134,400", because the caption and the cell each carry one of their own and rowsText puts
    // another between them.
    EXPECT_EQ(rowsText(sheetRowsFrom(ridge, 927), 4).toStdString(),
              QStringLiteral("GROSS EQUITY AT PURCHASE = \nMarket Price = $%1\n- Loan Amount = - $%2\n"
                             "= Gross Equity at Purchase = = $%3")
                  .arg(money0(420000), money0(285600), money0(ridgeEquity))
                  .toStdString());
    // The equity and the down payment must differ before the rest counts; for a purchase at the
    // market price they would be the same and either rule would fit.
    const bool equityOfMarketPrice =
        ridgeEquity != ridgeDown &&
        ridgeEquity == ridge.prop.DR.cfMarketPrice - GetCountedTotalLoanAmount(ridge.prop.DR) &&
        ridge.yar->cfGrossEquityArrBeginYear[1] == ridgeEquity;
    // An owner's block shows the down payment of the original purchase; the
    // projection starts from the current value less the loans.
    const Projected lakeview(sampleProperty(QStringLiteral("600 Lakeview")));
    // A loan above zero is required, since without one the current value and the equity would be
    // equal and the subtraction would go untested.
    const bool ownerStartsFromValue =
        GetCountedTotalLoanAmount(lakeview.prop.DR) > 0 &&
        lakeview.yar->cfGrossEquityArrBeginYear[1] ==
            lakeview.prop.DR.cfSellerCurrentValue - GetCountedTotalLoanAmount(lakeview.prop.DR);
    const QString ownerDown = money0(GetTotalDownPmt(lakeview.prop.DR));
    // The same amount is expected in both rows, the down payment and the result: the owner's block
    // takes no loan away. The placeholder appears twice and both are filled from the one argument.
    const bool ownerBlockIsDownPayment =
        rowsText(sheetRowsFrom(lakeview, 927), 3) ==
        QStringLiteral("GROSS EQUITY AT PURCHASE = \nDown Payment = $%1\n= Gross Equity at Purchase = = $%1")
            .arg(ownerDown);

    // An owner's NPV starts from a year-1 sale; the cash on cash returns are
    // those of the original investment.
    const double original = owner3.prop.CO.cfInitialInvestment;
    // The stored investment must be above zero, as it is divided by, and must agree with the
    // separate calculation. Year 2 is used for both returns. The wider limit of 0.005 for the
    // return before tax accepts a percentage rounded to two decimals.
    const bool cashOnOriginal = original > 0 && original == CalcPortfolioInitialInvestment(owner3.prop) &&
                                std::abs(owner3.yar->cfAfterTaxCashOnCashArrYear[2] -
                                         owner3.yar->cfAfterTaxCashFlowArrYear[2] / original * 100) < 1e-9 &&
                                std::abs(owner3.yar->cfBeforeTaxCashOnCashArrYear[2] -
                                         owner3.yar->cfBeforeTaxCashFlowArrYear[2] / original * 100) < 0.005;
    // The last condition rules out a sale that happens to bring exactly the original investment.
    // In that case the check could not tell which of the two the NPV starts from.
    const bool ownerNpvFromSale = GetNPVFlowsEndYear(owner3.prop, *owner3.ar, *owner3.yar, true, n).F[0] ==
                                      -owner3.yar->cfTotalProceedsAfterTaxArrYear[1] &&
                                  -owner3.yar->cfTotalProceedsAfterTaxArrYear[1] != -original;

    // The return on gross equity leaves the reserves out; the net equity holds them.
    const auto pct = [](double a, double b) { return a / b * 100; };
    // Three links are checked in year n: the return divides by the gross equity alone, the
    // reserves lie between the gross equity and its total, and the net equity is that total less
    // the cost to sell. The balance above 100 in reservesCount keeps the first two apart.
    const bool grossReturnWithoutReserves =
        reservesCount &&
        std::abs(reserves.yar->cfBeforeTaxCashFlowPctReturnOnGrossEquityEndYear[n] -
                 pct(reserves.yar->cfBeforeTaxCashFlowArrYear[n], reserves.yar->cfGrossEquityArrEndYear[n])) < 1e-9 &&
        std::abs(reserves.yar->cfGrossEquityPlusRepResArrEndYear[n] - reserves.yar->cfGrossEquityArrEndYear[n] -
                 reserves.yar->cfRepResArrYearBalanceGt0[n]) < 0.01 &&
        std::abs(reserves.yar->cfCostToSellNetEquityArrEndYear[n] - reserves.yar->cfGrossEquityPlusRepResArrEndYear[n] +
                 reserves.yar->cfCostToSellArrEndYear[n]) < 0.01;

    // An owner's cost recovery of the year adds the past capital additions'.
    const TYearArrObj& o3 = *owner3.yar;
    // The past additions must have a recovery in year 1, or leaving them out would go unnoticed.
    // What remains after taking the improvements, the personal property, the new additions and the
    // past ones from the total must be under a cent.
    const bool pastAdditionsCounted =
        o3.cfCostRecCapAddHistoryArrYear[1] > 0 && o3.cfCostRecImprovPersonalCapAddHistArrYear[1] > 0 &&
        std::abs(o3.cfCostRecImprovPersonalCapAddArrYear[1] - o3.cfCostRecImprovArrYear[1] -
                 o3.cfCostRecPersonalArrYear[1] - o3.cfCostRecCapAddArrYear[1] - o3.cfCostRecCapAddHistoryArrYear[1]) <
            0.01;
    // The rows from topic 849 on are searched for the one with topic 972, whose caption the topic
    // text quotes. It is found by topic and not by position, as other rows may lie between.
    const std::vector<SheetRow> ownerRecovery = sheetRowsFrom(owner3, 849);
    const auto pastRow =
        std::find_if(ownerRecovery.begin(), ownerRecovery.end(), [](const SheetRow& r) { return r.help == 972; });
    const QString pastAdditionsRow = pastRow == ownerRecovery.end() ? QString() : pastRow->label.simplified();

    // What a buyer's loan needs: an amortizing loan its amortization period
    // (a rate of 0 will do), an interest-only loan its rate.
    const auto missing = [&loanDR](TcfMtgType type, double rate, double amort) {
        // Works on a copy, so the calls do not affect each other or loanDR. An empty answer means
        // that the loan has what it needs.
        TcfDataRec dr = loanDR;
        dr.cfMtgArr[1].MtgType = type;
        dr.cfMtgArr[1].MtgInterest = rate;
        dr.cfMtgArr[1].MtgAmortPeriod = amort;
        return MtgDataMissingText(1, dr);
    };
    // Tested from both sides: a rate of 0 with a period gives no complaint, and a rate without a
    // period names the period.
    const bool amortizingNeedsPeriod =
        missing(TcfMtgType::FixedFullyAmortized, 0, 30).isEmpty() &&
        missing(TcfMtgType::FixedFullyAmortized, 6.5, 0) == QStringLiteral("Amortization Period is missing");
    // The opposite of the amortizing loan: the period may be 0, but a rate of 0 is reported.
    const bool interestOnlyNeedsRate =
        missing(TcfMtgType::FixedInterestOnly, 6.5, 0).isEmpty() &&
        missing(TcfMtgType::FixedInterestOnly, 0, 30) == QStringLiteral("Interest Rate is missing");
    // The caption of the cash box is quoted in the topic, so it comes from the page's own table.
    QString cashBox;
    for (const TInputCtrlDef& d : FinancingPageControls())
        if (QLatin1String(d.name) == QLatin1String("Buyer100PctDownCB"))
            cashBox = QString::fromLatin1(d.caption);
    // A cash purchase clears the loans, asking first where they lend.
    int questions = 0;
    const MessageService messages = commonServices().messages;
    // Counts the questions and answers with the first button. The comma expression does both and
    // returns 1.
    commonServices().messages.show = [&questions](const MessageRequest&) { return ++questions, 1; };
    TcfDataRec cash = loanDR;
    // The order of the conditions matters: the call comes first and changes the record, and the
    // others look at the result. With the loans gone the down payment is the full 200,000.
    const bool clearedAfterQuestion = Set100PctDown(cash) && questions == 1 && cash.cf100PctDown &&
                                      cash.cfMtgArr[1].MtgType == TcfMtgType::NoLoan &&
                                      GetPurchaseDownPayment(cash) == 200000;
    // The same record again, now without loans: the counter must still stand at 1, so no second
    // question was asked.
    const bool noLoanNoQuestion = Set100PctDown(cash) && questions == 1;
    // Put back before the figures are built; the message service is shared by the whole program.
    commonServices().messages = messages;

    // The IRR example: 100,000 in, 8,000 a year, 130,000 from the sale at the end of year 5.
    const double irrFlows[] = {-100000, 8000, 8000, 8000, 8000, 8000 + 130000};
    // The last flow is the fifth year's 8,000 plus the sale. The result is a fraction and is
    // turned into percent; for these flows it lies between 12.6 and 12.7.
    const double irr = fiInternalRateOfReturn(irrFlows, 0.1).value_or(0) * 100;

    // Two kinds of entries: some put a program value into the topic's sentence, others choose a
    // sentence by a check made above. When such a check fails, the text in brackets is looked for
    // instead, which the topic is not expected to contain, so the entry fails and names the other
    // rule. The basis check shows its limit by two sums: 30 + 69.95 = 99.95 is taken, 30 + 69.85 =
    // 99.85 is refused.
    const TopicFigure figures[] = {
        // Defaults of new properties.
        {514, "personal property years", deflt("FurnDeprecEdit") + QStringLiteral(" personal property years")},
        {514, "improvements years", deflt("BldDeprecEdit") + QStringLiteral(" improvements years")},
        {514, "marginal tax rate", QStringLiteral("a %1 % marginal tax rate").arg(deflt("InvestorTaxRateEdit"))},
        {514, "escalators", QStringLiteral("%1 % for each escalator").arg(deflt("RentEscalatorEdit"))},
        {514, "capital gains", QStringLiteral("%1 % federal and %2 % state capital gains tax")
                                   .arg(deflt("FedCapGainTaxRateEdit"), deflt("StateCapGainTaxRateEdit"))},
        {514, "recapture", QStringLiteral("%1 % recapture tax").arg(deflt("CostRecTaxRateEdit"))},
        {514, "cost to sell", QStringLiteral("%1 % cost to sell").arg(deflt("CostToSellPctEdit"))},
        {514, "bank CD", QStringLiteral("a %1 % bank CD rate").arg(deflt("BankCDPctEdit"))},
        {514, "mutual funds", QStringLiteral("%1 % for mutual funds").arg(deflt("MutualFundPctEdit"))},
        {514, "appreciation", QStringLiteral("%1 % appreciation").arg(deflt("AppreciationEdit"))},
        {514, "NPV rate", QStringLiteral("it opens with %1 %").arg(deflt("NpvDiscountRateEdit"))},
        {168, "improvements default", QStringLiteral("The default for new properties is %1 years")
                                          .arg(deflt("BldDeprecEdit"))},
        {216, "expense escalator default", QStringLiteral("The default for new properties is %1 %")
                                               .arg(deflt("ExpenseEscalatorEdit"))},
        {294, "other income escalator default", QStringLiteral("The default for new properties is %1 %")
                                                    .arg(deflt("OIncomeEscalatorEdit"))},
        {174, "income and appreciation defaults", QStringLiteral("%1 % for the income and %2 % for the appreciation")
                                                      .arg(deflt("RentEscalatorEdit"), deflt("AppreciationEdit"))},
        {1409, "appreciation default", QStringLiteral("(%1 % at first)").arg(deflt("AppreciationEdit"))},
        // The discount calculator.
        {686, "new market price", QStringLiteral("changed to 250,000 gives a discounted price of %1 and %2 %")
                                      .arg(money2(newMarket.DiscountPrice), money2(newMarket.DiscountPct))},
        {688, "market price and percent", QStringLiteral("200,000 at 10 % gives %1 and %2")
                                              .arg(money2(marketAndPct.DiscountDollars),
                                                   money2(marketAndPct.DiscountPrice))},
        {688, "price and percent", QStringLiteral("180,000 at 10 % gives %1").arg(money2(priceAndPct.MarketPrice))},
        {687, "market price and dollars", QStringLiteral("200,000 with 30,000 gives %1 and %2 %")
                                              .arg(money2(marketAndDollars.DiscountPrice),
                                                   money2(marketAndDollars.DiscountPct))},
        {689, "market price and price", QStringLiteral("200,000 and 150,000 give %1 and %2 %")
                                            .arg(money2(marketAndPrice.DiscountDollars),
                                                 money2(marketAndPrice.DiscountPct))},
        // The escalated price by months.
        {1409, "year 1", QStringLiteral("gives %1 at the end of year 1").arg(money0(rounded.yar->cfAppreciatedPriceArrEndYear[1]))},
        {1409, "year 2 rounded", QStringLiteral("%1 at the end of year 2").arg(money0(rounded.yar->cfAppreciatedPriceArrEndYear[2]))},
        {1409, "year 2 exact", QStringLiteral("without dollar rounding it is %1")
                                   .arg(money0(exact.yar->cfAppreciatedPriceArrEndYear[2]))},
        {749, "year 2 rounded", QStringLiteral("%1 at the end of year 2").arg(money0(rounded.yar->cfAppreciatedPriceArrEndYear[2]))},
        {749, "year 2 exact", QStringLiteral("without dollar rounding it is %1")
                                  .arg(money0(exact.yar->cfAppreciatedPriceArrEndYear[2]))},
        // The loan amount and the points.
        {1420, "base loan amount", QStringLiteral("a base loan amount of %1")
                                       .arg(money0(GetMtgBaseLoanAmountFromDR(1, loanDR)))},
        {1420, "loan amount", QStringLiteral("make a loan amount of %1").arg(money0(GetMtgLoanAmountFromDR(1, loanDR)))},
        {1420, "financed points left out", loanParts.points == 0 ? QStringLiteral("left out of the initial investment")
                                                                 : QStringLiteral("(points counted)")},
        // Taxes and insurance in percent.
        {85, "taxes of the original price", QStringLiteral("1.2 % of a 250,000 price is %1 a year")
                                                .arg(money0(GetTaxesDollarsForYear(owner, 1)))},
        {145, "taxes of the original price", QStringLiteral("1.2 % of 250,000 is %1 a year")
                                                 .arg(money0(GetTaxesDollarsForYear(owner, 1)))},
        {146, "insurance of the price", QStringLiteral("0.5 % of 250,000 is %1 a year")
                                            .arg(money0(GetInsuranceDollarsForYear(owner, 1)))},
        // The syndication.
        {1426, "fee", QStringLiteral("2 % of an initial investment of 250,000 is %1")
                          .arg(money0(GetSponsorAcqFeeDollars(syndicated)))},
        {1426, "investor's share of the fee", QStringLiteral("an investor with 20 % pays %1 of that")
                                                  .arg(money0(GetInvestorAcqFeeShare(syndicated, 20)))},
        {1430, "investor's total", QStringLiteral("is %1 + %2 = %3")
                                       .arg(money0(GetInvestorInitInvDollars(syndicated, 20)),
                                            money0(GetInvestorAcqFeeShare(syndicated, 20)),
                                            money0(GetInvestorTotalDollars(syndicated, 20)))},
        // The index forecast.
        {1138, "later changes", GetMtgArmAdjustmentAtMonth(arm, 84) == 1.5 &&
                                        GetMtgArmAdjustmentAtMonth(arm, 85) == 1.75 &&
                                        GetMtgArmAdjustmentAtMonth(arm, 97) == 2
                                    ? QStringLiteral("in months 85, 97, 109")
                                    : QStringLiteral("(another month)")},
        {1137, "second month 0", GetMtgArmAdjustmentAtMonth(armNoSecond, 61) == 1.5
                                     ? QStringLiteral("With 0 here the second change is added from the month of the "
                                                      "first adjustment on")
                                     : QStringLiteral("(another rule)")},
        {1136, "the rate before the first change", GetMtgArmAdjustmentAtMonth(arm, 60) == 0
                                                       ? QStringLiteral("index plus the margin from month 1 on")
                                                       : QStringLiteral("(another rule)")},
        {1135, "no cap", ApplyMtgArmFloorAndCap(TMortgage{}, 20) == 20
                             ? QStringLiteral("Leave it at 0 when the loan has no cap")
                             : QStringLiteral("(a cap of 0 %)")},
        {1155, "no cap", ApplyMtgArmFloorAndCap(TMortgage{}, 20) == 20
                             ? QStringLiteral("Leave it at 0 when the loan has no cap")
                             : QStringLiteral("(a cap of 0 %)")},
        // The basis allocation's check and message.
        {357, "message", QStringLiteral("for example \"%1\"").arg(BasisTotalsMessage(95).replace(';', ' ').chopped(1))},
        {357, "a tenth of a percent", CheckBasisTotals(true, 30, 69.95, 0, 0).ok && !CheckBasisTotals(true, 30, 69.85, 0, 0).ok
                                          ? QStringLiteral("(within a tenth of a percent)")
                                          : QStringLiteral("(another tolerance)")},
        {47, "a tenth of a percent", CheckBasisTotals(true, 30, 69.95, 0, 0).ok && !CheckBasisTotals(true, 30, 69.85, 0, 0).ok
                                         ? QStringLiteral("within a tenth of a percent")
                                         : QStringLiteral("(another tolerance)")},
        // The passive loss exemption of an active investor.
        {459, "below 100,000", QStringLiteral("It is %1 below an income of 100,000")
                                   .arg(money0(GetPassiveLossAllowance(TInvestorStatus::ActiveInvestor, 99999)))},
        {459, "gone above 150,000",
         GetPassiveLossAllowance(TInvestorStatus::ActiveInvestor, 150000) == 0 &&
                 GetPassiveLossAllowance(TInvestorStatus::ActiveInvestor, 150001) == 0
             ? QStringLiteral("up to 150,000, and 0 above that")
             : QStringLiteral("(another limit)")},
        {875, "example", QStringLiteral("for example %1 at an income of 120,000")
                             .arg(money0(GetPassiveLossAllowance(TInvestorStatus::ActiveInvestor, 120000)))},
        // The IRR example.
        {97, "IRR example", QStringLiteral("an IRR of about %1 %").arg(money2(irr))},
        {952, "IRR example", QStringLiteral("an after-tax IRR of about %1 %").arg(money2(irr))},
        // The estimated expenses.
        {502, "percent of the income", pctFollowsIncome ? QStringLiteral("so it follows the income and is not escalated")
                                                        : QStringLiteral("(escalated)")},
        {502, "dollars", dollarsEscalated ? QStringLiteral("it grows each year by the estimated expense escalator")
                                          : QStringLiteral("(not escalated)")},
        // What a sale adds to the NPV and the MIRR, and an owner's first flow.
        {954, "last flow", npvAddsTotal ? QStringLiteral("in the last year, the total proceeds after tax of the sale")
                                        : QStringLiteral("(the sale proceeds after tax)")},
        {954, "reserves", reservesCount ? QStringLiteral("sale proceeds after tax plus the balance of the funded reserves")
                                        : QStringLiteral("(without reserves)")},
        {954, "owner's first flow", ownerStartsFromTotal
                                        ? QStringLiteral("for an existing portfolio property it is the total proceeds "
                                                         "after tax of a sale at the end of year 1")
                                        : QStringLiteral("(another first flow)")},
        {966, "last flow", mirrAddsTotal ? QStringLiteral("in year n the total proceeds after tax of the sale")
                                         : QStringLiteral("(the sale proceeds after tax)")},
        {966, "owner's first flow", ownerStartsFromTotal
                                        ? QStringLiteral("for an existing portfolio property the total proceeds after "
                                                         "tax of a sale at the end of year 1")
                                        : QStringLiteral("(another first flow)")},
        {984, "reserves", reservesCount ? QStringLiteral("plus the \"+ Balance of Funded Reserves\"")
                                        : QStringLiteral("(without reserves)")},
        // The down payment with two loans, the loan-to-value.
        {354, "two loans", priceLessBothLoans ? QStringLiteral("the purchase price less the base loan amounts of both "
                                                               "loans, never below 0")
                                              : QStringLiteral("(the first loan's down payment)")},
        {754, "two loans", priceLessBothLoans ? QStringLiteral("the price less the base loan amounts of both loans, "
                                                               "never below 0")
                                              : QStringLiteral("(the first loan's down payment)")},
        {1420, "loan-to-value", ltvOfMarket ? QStringLiteral("the loan amount as a percent of the market price")
                                            : QStringLiteral("(of the price)")},
        {1421, "summary box", QStringLiteral("unless \"%1\" is ticked").arg(summaryBox)},
        // The after-tax returns' last flow: the total proceeds with the reserves.
        {921, "last flow",
         aspenAddsTotal ? QStringLiteral("with the \"%1\" added it gives the total proceeds after "
                                         "tax, which the after-tax IRR, MIRR and NPV add to their "
                                         "last flow")
                              .arg(reserveRow)
                        : QStringLiteral("(the sale proceeds after tax)")},
        {926, "last flow",
         aspenAddsTotal ? QStringLiteral("With the \"%1\" below them they make the total proceeds "
                                         "after tax, which are added to the last year's cash flow "
                                         "after tax in the after-tax IRR, the MIRR and the NPV")
                              .arg(reserveRow)
                        : QStringLiteral("(the sale proceeds after tax)")},
        {408, "last flow",
         aspenAddsTotal ? QStringLiteral("the total proceeds after tax of the sale, with the balance "
                                         "of the funded reserves")
                        : QStringLiteral("(the sale proceeds after tax)")},
        {408, "owner's first flow",
         ownerNpvFromSale ? QStringLiteral("for an existing portfolio property the total "
                                           "proceeds after tax of a sale at the end of year 1")
                          : QStringLiteral("(the initial investment)")},
        {900, "last flow",
         aspenAddsTotal ? QStringLiteral("the total proceeds after tax of the sale (the sale proceeds "
                                         "after tax plus the balance of the funded reserves)")
                        : QStringLiteral("(the sale proceeds after tax)")},
        // The equity at purchase.
        {754, "starting equity",
         equityOfMarketPrice && ownerStartsFromValue
             ? QStringLiteral("not the down payment but the price (the market price of a "
                              "discounted purchase, the current value of an existing "
                              "property) less the loan amounts")
             : QStringLiteral("(the down payment)")},
        {927, "buyer's block",
         equityOfMarketPrice ? QStringLiteral("as the purchase price (the market price of a "
                                              "discounted purchase) less the loan amounts")
                             : QStringLiteral("(the down payment)")},
        {927, "owner's block",
         ownerBlockIsDownPayment ? QStringLiteral("for an existing property it shows the down "
                                                  "payment of the original purchase")
                                 : QStringLiteral("(the price less the loans)")},
        {1001, "first year",
         equityOfMarketPrice ? QStringLiteral("In the first year it is the price less the loan "
                                              "amounts, not the down payment")
                             : QStringLiteral("(the down payment)")},
        // An owner's returns.
        {753, "NPV and cash on cash",
         ownerNpvFromSale && cashOnOriginal ? QStringLiteral("The IRR, MIRR and NPV of an existing property start from "
                                                             "a sale at the end of the first year instead; the cash on "
                                                             "cash returns before and after tax are measured against "
                                                             "this original investment")
                                            : QStringLiteral("(another base)")},
        // The total gross equity and the returns on equity.
        {1007, "return on gross equity",
         grossReturnWithoutReserves ? QStringLiteral("The return on gross equity leaves the reserves out: "
                                                     "it divides by the gross equity alone")
                                    : QStringLiteral("(with the reserves)")},
        {1007, "net equity",
         grossReturnWithoutReserves ? QStringLiteral("Less the cost of sale it gives the net equity")
                                    : QStringLiteral("(another net equity)")},
        // An owner's cost recovery of the year.
        {853, "past capital additions",
         pastAdditionsCounted ? QStringLiteral("For an existing property it adds the recovery that past "
                                               "capital additions take in the year (\"%1\"")
                                    .arg(pastAdditionsRow)
                              : QStringLiteral("(left out)")},
        // What a buyer's loan needs, and a cash purchase.
        {353, "what a loan needs",
         amortizingNeedsPeriod && interestOnlyNeedsRate
             ? QStringLiteral("an amortization period (an amortizing loan, whose rate may be "
                              "0) or an interest rate (an interest-only loan), and a term")
             : QStringLiteral("(another rule)")},
        {353, "cash purchase",
         clearedAfterQuestion && noLoanNoQuestion
             ? QStringLiteral("Tick \"%1\" to buy for cash: the loans are cleared (after a "
                              "question when they hold amounts), the whole price is the down "
                              "payment")
                   .arg(cashBox)
             : QStringLiteral("(another rule)")},
        // Counts the pages and dialogs hold to.
        {1421, "group limit", QStringLiteral("limit of %1 properties").arg(kGroupMaxProps)},
        {1421, "year box without loans", QStringLiteral("(%1 without loans)").arg(GroupMaxYearForTerm(0))},
        {1422, "quick years", QStringLiteral("at most %1").arg(QuickMaxYears)},
        {1423, "password tries", kPasswordTries == 3 ? QStringLiteral("after three wrong tries")
                                                     : QStringLiteral("(another count)")},
    };
    // A missing fragment is reported and the loop goes on, so one run lists the sentences to
    // correct. A missing topic ends the test. The texts are compared on one line, so line breaks
    // in a topic do not matter.
    for (const TopicFigure& f : figures) {
        SCOPED_TRACE(QStringLiteral("topic %1: %2").arg(f.topic).arg(f.what).toStdString());
        ASSERT_TRUE(written.contains(f.topic));
        EXPECT_TRUE(topicText(written, f.topic).contains(f.fragment))
            << "missing: " << f.fragment.toStdString() << "\nin: " << topicText(written, f.topic).toStdString();
    }
}

namespace {

// The topics the program asks for while a scenario clicks, in order.
class AskedTopics {
public:
    // The old hook is saved in the initializer, before the body replaces it. While the object
    // lives a help click records its number and opens no viewer, so clicks return at once.
    AskedTopics() : m_was(commonServices().upward.showHelpNum) {
        commonServices().upward.showHelpNum = [this](int n) { m_asked << n; };
    }
    ~AskedTopics() { commonServices().upward.showHelpNum = m_was; }
    // The hook holds a pointer to this object. A copy would record nothing and would put the hook
    // back a second time when destroyed.
    AskedTopics(const AskedTopics&) = delete;
    AskedTopics& operator=(const AskedTopics&) = delete;
    // The topics asked for since the last call.
    QList<int> take() {
        // Swapping hands over the list and leaves an empty one, so what the next click asks for is
        // not mixed with earlier topics.
        QList<int> out;
        out.swap(m_asked);
        return out;
    }

private:
    std::function<void(int)> m_was;
    QList<int> m_asked;
};

// A mouse click on the widget at a point of its own (its centre by default).
void clickOn(QWidget* w, QPoint at = QPoint(-1, -1)) {
    // A missing or hidden widget fails here. A user could not click it, so a topic from it would
    // prove nothing.
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    // The default point has a negative x, which lies on no widget and therefore means the centre.
    if (at.x() < 0)
        at = w->rect().center();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

// A click on the title of a group box.
void clickTitle(QGroupBox* box) {
    ASSERT_NE(box, nullptr);
    // Where the title lies depends on the style and the font, so the box is searched, row by row
    // and two pixels at a time, with the program's own test for a title.
    for (int y = 0; y < box->height(); ++y)
        for (int x = 0; x < box->width(); x += 2)
            if (fmIsGroupBoxTitleAt(box, QPoint(x, y))) {
                // The first hit is on the edge of the title. The click goes 4 pixels right and 2
                // down from it, to land well inside.
                clickOn(box, QPoint(x + 4, y + 2));
                return;
            }
    ADD_FAILURE() << "no title on " << box->objectName().toStdString();
}

// The visible label below root that shows the text.
QLabel* labelShowing(QWidget* root, const QString& text) {
    // Hidden labels are passed over, as the same words can be on a page that is not in front. With
    // no match the null pointer is reported by clickOn.
    for (QLabel* l : root->findChildren<QLabel*>())
        if (l->isVisible() && l->text().trimmed() == text)
            return l;
    return nullptr;
}

// The item is found by the start of its address and clicked in the list, so the window loads the
// property through its own handler. Callers check the analysis type afterwards to be sure that the
// right one was loaded.
void selectProperty(TcfTabFm& fm, const QString& addressStart) {
    QTreeWidget* tree = fm.PropTree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = tree->topLevelItem(i);
        if (!item->text(0).startsWith(addressStart))
            continue;
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
        QApplication::processEvents();
        return;
    }
    ADD_FAILURE() << "no property " << addressStart.toStdString();
}

}  // namespace

// Through the running window as a user clicks: the places that opened the
// wrong topic or none open the topic of what they show, a row by the row it
// is, and every topic they open is written.
TEST(HelpTopics, ClickedPlacesOpenTheTopicOfWhatTheyShow) {
    const QMap<int, Written> written = installedTopics();
    first_start::FirstStart start;
    start.answer = [](QWidget* dialog) {
        return first_start::pressMessageButton(dialog, QStringLiteral("Remind me again next time"));
    };
    // The two lists are filled in step by expect and compared after the program has ended, so a
    // wrong topic does not stop the walk through the window.
    QList<std::pair<QString, QList<int>>> seen;  // place, topics asked
    QList<std::pair<QString, int>> expected;
    const int rc = start.run([&](TcfTabFm& fm) {
        // Made inside the run, so the program's own help hook is back before the window is closed
        // down.
        AskedTopics asked;
        // Call this right after a click: it takes the topics asked for since the last call. A
        // click that opens nothing gives an empty list, and one that opens two topics gives both;
        // either differs from the single number expected.
        auto expect = [&](const QString& place, int topic) {
            seen.append({place, asked.take()});
            expected.append({place, topic});
        };
        // The walk needs samples of different analysis types, so the list must not be filtered.
        cfPropFilter.pfAnalTypeStr = kAllAnalysisTypes;
        cfPropFilter.pfPropTypeStr = kAllPropertyTypes;
        LoadPropTreeAndSelect(fm.PropTree(), cfPropFilter);
        selectProperty(fm, QStringLiteral("100 Aspen"));
        ASSERT_EQ(fm.FProp->DR.cfAnalType, TcfAnalType::cfPurchase);

        // Data entry pages.
        clickOn(fm.ctrl<QAbstractButton>(QStringLiteral("DataEntryBtn")));
        QTabWidget* entry = fm.tabControl(QStringLiteral("DataEntryTabControl"));
        // Page, label and topic. The page number must be right, because clickOn refuses a label
        // that is not visible. The improvements' recovery years appear on pages 6 and 7 and open
        // the same topic, 168.
        const std::tuple<int, const char*, int> entryLabels[] = {
            {1, "BuyerMtgLoanAmountDescLbl", 1420}, {1, "BuyerMtgDownPmtDescLbl", 354},
            {1, "BuyerMtgTermDescLbl", 56},         {1, "BuyerInitialInvestmentTotalLblLbl", 80},
            {2, "EstGSIEditLbl", 81},               {2, "EstVacancyEditLbl", 83},
            {3, "EstExpEditLbl", 502},              {6, "CostRecImprovCostRecYrsEditLbl", 168},
            {7, "AssumeImprovCostRecYrsEditLbl", 168}, {7, "AssumePersonalCostRecYrsEditLbl", 169},
        };
        for (const auto& [page, name, topic] : entryLabels) {
            // The page is brought to the front before its label is looked for, and the events let
            // it finish its layout, so the click hits the label's final place.
            entry->setCurrentIndex(page);
            QApplication::processEvents();
            clickOn(fm.findChild<QLabel*>(QLatin1String(name)));
            expect(QLatin1String(name), topic);
        }
        // The title of a group box has no widget of its own, so these are clicked through
        // clickTitle at a point of the box.
        entry->setCurrentIndex(6);
        QApplication::processEvents();
        clickTitle(fm.findChild<QGroupBox*>(QStringLiteral("CostRecAmountsGB")));
        expect(QStringLiteral("Cost Recovery title"), 518);
        clickTitle(fm.findChild<QGroupBox*>(QStringLiteral("CostRecAllocGB")));
        expect(QStringLiteral("Allocation of Basis title"), 250);
        entry->setCurrentIndex(7);
        QApplication::processEvents();
        clickTitle(fm.findChild<QGroupBox*>(QStringLiteral("TaxesCashFlowGB")));
        expect(QStringLiteral("Taxes page's Cash Flow title"), 441);

        // Analysis pages.
        clickOn(fm.ctrl<QAbstractButton>(QStringLiteral("DataAnalysisBtn")));
        QTabWidget* analysis = fm.tabControl(QStringLiteral("DataAnalysisTabControl"));
        analysis->setCurrentIndex(0);
        QApplication::processEvents();
        // The search is limited to the debt service panel, so that the caption can't be taken from
        // another panel of the page.
        clickOn(labelShowing(fm.findChild<QWidget*>(QStringLiteral("ApodDebtService")), QStringLiteral("Principal")));
        expect(QStringLiteral("APOD Principal"), 1418);

        // ROI: each row of the tax block by the figure it shows.
        analysis->setCurrentIndex(1);
        QApplication::processEvents();
        clickTitle(fm.findChild<QGroupBox*>(QStringLiteral("roiBaseGB")));
        expect(QStringLiteral("Calculate % Return Based On title"), 1388);
        // The same caption opens a different topic for an active investor than for a passive one,
        // so the expected numbers follow the status of the sample.
        const bool active = fm.FProp->DR.cfInvestorStatus == TInvestorStatus::ActiveInvestor;
        // The rows are looked up by what they say. The tax rate and the passive losses have one
        // topic for both statuses, and liability and savings share theirs, since one row shows
        // either, depending on the sign of the result.
        const QMap<QString, int> rowTopics{
            {QStringLiteral("R.E. Taxable Income"), active ? 893 : 884},
            {QStringLiteral("- Suspended Losses Allowed"), active ? 895 : 885},
            {QStringLiteral("- Passive Losses Allowed"), 894},
            {QStringLiteral("= Adjusted R.E. Taxable Income"), active ? 896 : 886},
            {QStringLiteral("x Tax Rate"), 525},
            {QStringLiteral("= Tax Liability"), active ? 897 : 887},
            {QStringLiteral("= Tax Savings"), active ? 897 : 887},
        };
        // The map has no topics for a real estate professional, so a sample with that status would
        // be measured against the wrong numbers.
        ASSERT_NE(fm.FProp->DR.cfInvestorStatus, TInvestorStatus::RealEstateProfessional);
        int rows = 0;
        for (int k = 1; k <= 6; ++k) {
            QLabel* l = fm.findChild<QLabel*>(QStringLiteral("piLbl%1").arg(k));
            // The block has up to six rows, and those the figures do not need are hidden.
            if (!l || !l->isVisible())
                continue;
            ++rows;
            const QString caption = l->text().trimmed();
            // A caption the map does not know stops the scenario, because the lookup would give 0
            // as the expected topic.
            ASSERT_TRUE(rowTopics.contains(caption)) << caption.toStdString();
            clickOn(l);
            expect(QStringLiteral("ROI tax row \"%1\"").arg(caption), rowTopics.value(caption));
        }
        // Without this lower limit the loop could skip all six labels and the block would pass
        // untested.
        EXPECT_GE(rows, 3);

        // Indicators: the after-tax IRR's help.
        analysis->setCurrentIndex(4);
        QApplication::processEvents();
        // The Help button serves the whole page and opens the topic of the indicator chosen, so
        // the choice has to be made first.
        clickOn(fm.findChild<QRadioButton*>(QStringLiteral("rbIrrAfterTax")));
        clickOn(fm.findChild<QPushButton*>(QStringLiteral("IndicatorsHelpBtn")));
        expect(QStringLiteral("Indicators IRR After Tax"), 952);

        // Compare: its help, then a row of the grid by its own topic.
        analysis->setCurrentIndex(5);
        QApplication::processEvents();
        clickOn(fm.findChild<QPushButton*>(QStringLiteral("GroupHelpBtn")));
        expect(QStringLiteral("Compare Help"), CompareHelpTopic);
        clickOn(fm.findChild<QLabel*>(QStringLiteral("GroupHelpHeadingLbl")));
        expect(QStringLiteral("Compare heading"), CompareHelpTopic);
        // The property is added to the group first; the grid rows clicked below are those of the
        // comparison.
        clickOn(fm.findChild<QPushButton*>(QStringLiteral("GroupAddBtn")));
        auto* grid = fm.findChild<QTableWidget*>(QStringLiteral("GroupGrid"));
        ASSERT_NE(grid, nullptr);
        int clickedRows = 0;
        for (int r = 0; r < grid->rowCount() && clickedRows < 3; ++r) {
            // Column 1 holds the row's topic number and column 2 its caption. Rows without a
            // topic, such as blank ones, are passed over.
            QTableWidgetItem* help = grid->item(r, 1);
            QTableWidgetItem* label = grid->item(r, 2);
            if (!help || !label || help->text().toInt() <= 0)
                continue;
            // The row is brought into view before its rectangle is taken, as with the property
            // list.
            grid->scrollToItem(label);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                              grid->visualItemRect(label).center());
            QApplication::processEvents();
            // The expected number comes from the row itself. The check is therefore that a click
            // opens the topic of the row that was clicked, whatever the row is.
            expect(QStringLiteral("Compare row \"%1\"").arg(label->text().trimmed()), help->text().toInt());
            ++clickedRows;
        }
        // Three rows with a topic must have been found, so a grid that stayed empty does not pass.
        EXPECT_EQ(clickedRows, 3);

        // Quick Analysis: the page's Help.
        selectProperty(fm, QStringLiteral("550 Main Street"));
        // The Quick Analysis page belongs to this type of property, so a different sample would
        // leave its Help button hidden.
        ASSERT_EQ(fm.FProp->DR.cfAnalType, TcfAnalType::cfQuickAnalysis);
        clickOn(fm.findChild<QPushButton*>(QStringLiteral("QuickHelpBtn")));
        expect(QStringLiteral("Quick Analysis Help"), QuickHelpTopic);

        // Import: the question's Help shows the topic and asks again.
        int questions = 0;
        // A std::function and not auto, because the handler has to refer to itself: the first time
        // it sets itself up for the question to come, then presses Help. The second time it
        // cancels, so that nothing is imported.
        std::function<void(QWidget*)> answerImport = [&](QWidget* dialog) {
            ++questions;
            if (questions == 1) {
                first_start::whenModalShows(QStringLiteral("DialogMacFm"), answerImport);
                first_start::pressMessageButton(dialog, QStringLiteral("Help"));
            } else {
                first_start::pressMessageButton(dialog, QStringLiteral("&Cancel"));
            }
        };
        first_start::whenModalShows(QStringLiteral("DialogMacFm"), answerImport);
        // The call returns after the second answer, so the counter and the handler, which are
        // captured by reference, are still alive while they are used.
        fm.menuItem(QStringLiteral("MenuItem23"))->trigger();  // asks while it runs
        // Two questions prove that Help did not count as an answer: the question came back after
        // it.
        EXPECT_EQ(questions, 2);
        expect(QStringLiteral("Import question Help"), DataFilesHelpTopic);

        // The users, user-information and password dialogs.
        {
            // The dialog is opened with show() and lives in this block alone. It does not wait for
            // an answer, and it is gone before the next dialog is made.
            TusSelFm users(&fm);
            users.show();
            clickOn(users.HelpBtn);
            expect(QStringLiteral("Users Help"), UsersHelpTopic);
        }
        {
            TagPasswordFm password(curAgent(), &fm);
            password.show();
            clickOn(password.HelpBtn);
            expect(QStringLiteral("Password Help"), UsersHelpTopic);
        }

        // The syndication editor: each caption its own topic.
        {
            TcfSyEdFm sy(&fm);
            sy.show();
            QApplication::processEvents();
            // The labels are found by the words on them. "Profit Split" and "Holding Period" are
            // different captions with one topic, as both are terms on record.
            const std::pair<const char*, int> captions[] = {
                {"Acquisition Fee", SyHelpAcquisitionFee}, {"% Share of Initial Inv.", SyHelpSponsorShare},
                {"Profit Split", SyHelpTermsOnRecord},     {"Holding Period", SyHelpTermsOnRecord},
                {"Initial Investment", SyHelpInitialInvestment}, {"% Share", SyHelpInvestorRows},
            };
            for (const auto& [caption, topic] : captions) {
                clickOn(labelShowing(&sy, QLatin1String(caption)));
                expect(QStringLiteral("syndication \"%1\"").arg(QLatin1String(caption)), topic);
            }
        }
    });
    EXPECT_EQ(rc, 0);
    // The sizes must agree before the two lists are read by the same index.
    ASSERT_EQ(seen.size(), expected.size());
    // Two things are checked for each place: exactly the one expected topic was asked for, and
    // that topic has a text in the installed help.
    for (qsizetype i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(seen[i].first.toStdString());
        EXPECT_EQ(seen[i].second, QList<int>{expected[i].second});
        EXPECT_TRUE(written.contains(expected[i].second)) << expected[i].second;
    }
}

// What the CapAdd/Res topic without taxes and the rounding topic name is what
// the window has: the analysis types whose Data Entry pages hold CapAdd/Res
// (a sample of each type selected and its Data Entry shown), the property
// editor's after-tax and rounding choices.
TEST(HelpTopics, TheCapAddResPageAndThePropertyEditorsChoicesAreThoseTheTopicsName) {
    const QMap<int, Written> written = installedTopics();
    first_start::FirstStart start;
    start.answer = [](QWidget* dialog) {
        return first_start::pressMessageButton(dialog, QStringLiteral("Remind me again next time"));
    };
    QStringList withPage;
    QString afterTax, yes, no;
    const int rc = start.run([&](TcfTabFm& fm) {
        cfPropFilter.pfAnalTypeStr = kAllAnalysisTypes;
        cfPropFilter.pfPropTypeStr = kAllPropertyTypes;
        LoadPropTreeAndSelect(fm.PropTree(), cfPropFilter);
        // One sample for each analysis type. Their order matters: the types that have the page are
        // joined in this order to the words the topic must contain.
        const std::pair<const char*, TcfAnalType> samples[] = {
            {"100 Aspen", TcfAnalType::cfPurchase},
            {"400 Ridge Way", TcfAnalType::cfDiscount},
            {"600 Lakeview", TcfAnalType::cfPortfolio},
            {"500 Ranch Circle", TcfAnalType::cfFixFlip},
            {"550 Main Street", TcfAnalType::cfQuickAnalysis},
        };
        auto* entryBtn = fm.ctrl<QAbstractButton>(QStringLiteral("DataEntryBtn"));
        QTabWidget* entry = fm.tabControl(QStringLiteral("DataEntryTabControl"));
        ASSERT_NE(entryBtn, nullptr);
        ASSERT_NE(entry, nullptr);
        for (const auto& [address, type] : samples) {
            selectProperty(fm, QLatin1String(address));
            ASSERT_EQ(fm.FProp->DR.cfAnalType, type) << address;
            // A property type without the Data Entry button has no such page. It must be skipped,
            // since clickOn would fail on a hidden button.
            if (!entryBtn->isVisible())
                continue;
            clickOn(entryBtn);
            // The tab must be on the screen, in place 5 and with the right caption. A hidden tab
            // still exists in the tab widget, so its caption alone would not do.
            if (entry->isVisible() && entry->isTabVisible(5) && entry->tabText(5) == QLatin1String("CapAdd/Res"))
                withPage << GetAnalTypeStr(type);
        }
        // The editor is made but not shown, as its captions are enough. They are copied into
        // strings because the dialog ends with the scenario.
        TcfEdPropFm prop(&fm);
        afterTax = prop.findChild<QLabel*>(QStringLiteral("AfterTaxLbl"))->text();
        yes = prop.RoundDollarRB->text();
        no = prop.NotRoundDollarRB->text();
        // The rounding is a pair of choices, no box to tick.
        EXPECT_EQ(prop.RoundPanel->findChildren<QAbstractButton*>().size(), 2);
    });
    EXPECT_EQ(rc, 0);
    // The wording needs at least two types: the last is taken off and joined with "or", the others
    // with commas. Three types give "A, B or C", two give "A or B".
    ASSERT_GE(withPage.size(), 2);
    const QString last = withPage.takeLast();
    const QString families = withPage.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
    // The sentence is put together from the types found and the editor's own caption. It fails
    // when a type gains or loses the page, and also when the caption changes.
    EXPECT_TRUE(
        topicText(written, 1338)
            .contains(
                QStringLiteral("(a %1 property whose \"%2\" is No in the property editor)").arg(families, afterTax)))
        << families.toStdString() << " / " << afterTax.toStdString()
        << "\nin: " << topicText(written, 1338).toStdString();
    // The names of the two choices are read from the radio buttons, so the topic must call them
    // what the editor calls them.
    EXPECT_TRUE(
        topicText(written, 1385)
            .contains(QStringLiteral(
                          "Choose %1 to round the property's money figures to whole dollars; choose %2 to keep dollars "
                          "and cents")
                          .arg(yes, no)))
        << yes.toStdString() << " / " << no.toStdString();
}
