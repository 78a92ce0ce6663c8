#include "app/main_refresh.h"
#include "common/forms/form_sizes.h"

#include "analysis/analysis_points.h"
#include "state/cf_recs.h"
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "common/cmdline.h"
#include "common/common_hooks.h"
#include "common/files/folders.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/text/number_texts.h"
#include "common/text/words.h"
#include "common/files/path_texts.h"
#include "common/program_records.h"
#include "common/services.h"
#include "common/text/string_list.h"
#include "common/ui/form_helpers.h"
#include "common/ui/images.h"
#include "common/ui/list_helpers.h"
#include "app/video_help.h"
#include "database/network.h"
#include "app/wiring/entry_points.h"
#include "app/wiring/main_window_entry.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/property.h"
#include "model/rep_reserves_data.h"
#include "model/result_arrays.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPersistentModelIndex>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Page numbers of the notebooks.
constexpr int kEntryPage = 0;
constexpr int kAnalysisPage = 1;
constexpr int kFixFlipPage = 2;
constexpr int kQuickPage = 3;
constexpr int kNoPropsPage = 4;
constexpr int kSlideTab = 1;
constexpr int kRetireTab = 6;

TcfTabFm* fm() { return cfTabFm(); }

// The analysis type the layout was last set for.
TcfAnalType& lastLayoutAnalType() {
    static TcfAnalType last = TcfAnalType::cfPurchase;
    return last;
}

// The page of BtnNotebook (data entry or data analysis) the standard layout
// showed when a fix-and-flip or quick-analysis property took the window: a
// standard property shown next goes back to it.
int& lastStandardPage() {
    static int page = 0;
    return page;
}

QWidget* w(const char* name) {
    TcfTabFm* f = fm();
    return f ? f->ctrl<QWidget>(QString::fromLatin1(name)) : nullptr;
}

// One of the two page buttons pressed, the other released.
void pressPageButton(bool analysis) {
    fmSetBtnPressed(qobject_cast<QAbstractButton*>(w(analysis ? "DataAnalysisBtn" : "DataEntryBtn")));
    fmSetBtnNotPressed(qobject_cast<QAbstractButton*>(w(analysis ? "DataEntryBtn" : "DataAnalysisBtn")));
}

QAction* action(const char* name) {
    TcfTabFm* f = fm();
    return f ? f->menuItem(QString::fromLatin1(name)) : nullptr;
}
QTabWidget* tabs(const char* name) {
    TcfTabFm* f = fm();
    return f ? f->tabControl(QString::fromLatin1(name)) : nullptr;
}

void setShown(QObject* o, bool shown) {
    if (auto* a = qobject_cast<QAction*>(o))
        a->setVisible(shown);
    else if (auto* x = qobject_cast<QWidget*>(o))
        x->setVisible(shown);
}
void setOn(QObject* o, bool on) {
    if (auto* a = qobject_cast<QAction*>(o))
        a->setEnabled(on);
    else if (auto* x = qobject_cast<QWidget*>(o))
        x->setEnabled(on);
}
QObject* named(const char* name) {
    TcfTabFm* f = fm();
    return f ? f->control(QString::fromLatin1(name)) : nullptr;
}

// Moves a control into another panel's layout, before the stretch that keeps
// the panel's controls at its top.
void moveInto(const char* panelName, const QList<const char*>& names) {
    QWidget* panel = w(panelName);
    if (!panel)
        return;
    auto* layout = qobject_cast<QBoxLayout*>(panel->layout());
    for (const char* name : names) {
        QWidget* c = w(name);
        if (!c || c->parentWidget() == panel)
            continue;
        const bool hidden = c->isHidden();
        c->setParent(panel);
        if (layout) {
            int at = layout->count();
            if (at > 0 && layout->itemAt(at - 1)->spacerItem())
                --at;
            layout->insertWidget(at, c);
        }
        c->setVisible(!hidden);
    }
}

// A tab shown or hidden only when it is not so already: the tab routines
// repaint the control and let events run on every call.
void setTabShown(QTabWidget* tc, int index, bool shown) {
    if (!tc || index < 0 || index >= tc->count() || tc->isTabVisible(index) == shown)
        return;
    if (shown)
        tcShowTab(tc, index);
    else
        tcHideTabSelectVisible(tc, index);
}

void showAndSelect(QTabWidget* tc, int index) {
    if (!tc || (tc->isTabVisible(index) && tc->currentIndex() == index))
        return;
    tcShowAndSelectTab(tc, index);
}

void hideSlideTab() { setTabShown(tabs("SelectSlideTabControl"), kSlideTab, false); }

void showNoPropsPage() { showAndSelect(tabs("BtnNotebook"), kNoPropsPage); }

bool sliding() {
    TcfTabFm* f = fm();
    return f && f->FSObj && f->FSObj->Sliding;
}

TcfAnalType currentAnalType() {
    TcfTabFm* f = fm();
    return f && f->FProp ? f->FProp->DR.cfAnalType : TcfAnalType::cfPurchase;
}

void SetPropCountControlsVisible() {
    if (sliding())
        return;
    const bool any = cfRec.PropTreeRecordCount > 0;
    for (const char* name : {"DataEntryBtn", "DataAnalysisBtn", "cfTabsPrintBtn", "cfTabsDelBtn", "CopyBtn", "DeleteMenu",
                             "SaveAsMenu", "PrintMenu", "ExportMenu", "cfTabsHelpBtn", "HelpBtnFocusGB"})
        setShown(named(name), any);
}

void SetEntryAnalysisBtnsVisible() {
    const TcfAnalType t = currentAnalType();
    const bool shown = t != TcfAnalType::cfFixFlip && t != TcfAnalType::cfQuickAnalysis;
    setShown(named("DataEntryBtn"), shown);
    setShown(named("DataAnalysisBtn"), shown);
}

void SetPresentationControls() {
    setShown(named("TabFmPresPanel"), cfRec.PresentationRunning);
}

int btnNotebookPage() {
    QTabWidget* t = tabs("BtnNotebook");
    return t ? t->currentIndex() : -1;
}

QTreeWidgetItem* GetSelectedTreeNode(QTreeWidget* tree) {
    if (!tree)
        return nullptr;
    const bool was = tree->blockSignals(true);
    QTreeWidgetItem* item = tvGetSelected(tree);
    if (!item || !item->isSelected()) {
        item = tvGetFirstSelectedItem(tree);
        if (!item && tree->topLevelItemCount() > 0) {
            tvSelectFirstOnly(tree);
            item = tvGetFirstSelectedItem(tree);
        }
    }
    tree->blockSignals(was);
    return item;
}

// The selected item of the property shown. Several items may be selected
// (Ctrl+click), and the list's own current item is the last one clicked,
// which was not loaded: the window names, marks and edits the property it
// shows, and the list's current item goes back to it, the selection kept.
QTreeWidgetItem* itemOfShownProperty(QTreeWidget* tree, QTreeWidgetItem* item) {
    const TcfTabFm* f = fm();
    if (!f || !f->FProp || !item || GetItemPropID(item) == f->FProp->DR.prID1)
        return item;
    const qint64 shown = f->FProp->DR.prID1;
    for (QTreeWidgetItem* selected : tree->selectedItems()) {
        if (GetItemPropID(selected) != shown)
            continue;
        const bool was = tree->blockSignals(true);
        tree->selectionModel()->setCurrentIndex(tree->indexFromItem(selected), QItemSelectionModel::NoUpdate);
        tree->blockSignals(was);
        return selected;
    }
    return item;
}

// The item in bold, every other item in the list's font. Only the item
// marked before and the new one are touched (the list's items are made in
// its font): a list of 100,000 properties is refreshed several times for one
// selection.
void markItem(QTreeWidget* tree, QTreeWidgetItem* item) {
    static QPersistentModelIndex marked;  // the item made bold last, in the model of its tree
    const QFont normal = fmArialFont(12);
    QFont bold = normal;
    bold.setBold(true);
    QAbstractItemModel* model = tree->model();
    QModelIndex index;
    if (QTreeWidgetItem* parent = item->parent())
        index = model->index(parent->indexOfChild(item), 0, model->index(tree->indexOfTopLevelItem(parent), 0));
    else
        index = model->index(tree->indexOfTopLevelItem(item), 0);
    if (marked.isValid() && marked.model() == model && marked != index &&
        model->data(marked, Qt::FontRole).value<QFont>() != normal)
        model->setData(marked, normal, Qt::FontRole);
    if (item->font(0) != bold)
        item->setFont(0, bold);
    marked = index;
}

}  // namespace

// --- Showing and hiding ------------------------------------------------------------

void ParkMainFormFocus() {
    TcfTabFm* f = fm();
    if (f && f->isVisible())
        f->ParkFocus();
}

void HideMainForm() {
    if (TcfTabFm* f = fm())
        f->setVisible(false);
}

void ShowMainForm() {
    TcfTabFm* f = fm();
    if (!f)
        return;
    // A minimized window comes back; a maximized one stays as large as the
    // user made it.
    const bool showing = !f->isVisible() || (f->windowState() & Qt::WindowMinimized);
    f->setVisible(true);
    if (f->windowState() & Qt::WindowMinimized)
        f->setWindowState(f->windowState() & ~Qt::WindowMinimized);
    // The events of a window that has just come up run now; a window already
    // shown repaints from the event loop (a forced repaint of the whole window
    // on every refresh would cost more than the refresh itself).
    if (showing)
        libProcessMessages();
}

void ShowMainFormAgain() {
    TcfTabFm* f = fm();
    if (!f)
        return;
    viBusyOn();
    ShowMainForm();
    SetMainFormCaption();
    fmSetFocus(w("FocusEdit"));
    viBusyOff();
}

void MinimizeMainForm() {
    if (TcfTabFm* f = fm())
        f->showMinimized();
}

void CloseMainForm() {
    if (TcfTabFm* f = fm())
        f->close();
}

QString MainFormCaption(int width, int height) {
    QString caption = QStringLiteral("%1  V %2").arg(PgmRec.PgmName, PgmRec.PgmVersion);
    // The counts of the last database selection: a server database, or a
    // choice of databases, names the one open (where it lies only when a
    // server holds one).
    if (NetworkDbCount > 0 || TotalDbCount > 1)
        caption = QStringLiteral("%1   %2 Database %3").arg(caption, DataRec.drDatabaseName, ntGetDbLocationCaption());
    if (gl2.WriteHelpMenuChecked)
        caption += QStringLiteral(", Writing Help");
    if (syParamExists(QStringLiteral("ShowFormSize")))
        caption += QStringLiteral("    %1 x %2").arg(stIntToStr(width), stIntToStr(height));
    return caption;
}

void SetMainFormCaption() {
    TcfTabFm* f = fm();
    if (!f)
        return;
    QAction* writeHelp = action("WriteHelpMenu");
    gl2.WriteHelpMenuChecked = (writeHelp && writeHelp->isChecked()) || syParamExists(QStringLiteral("WriteHelp"));
    f->setWindowTitle(MainFormCaption(f->width(), f->height()));
}

void ShowAboutList() {
    const QString dataPath = fiNormalizePath(DataRec.DatabasePF, fiNoSlash);
    QStringList lines = {QStringLiteral("%1 Version %2").arg(PgmRec.PgmName, PgmRec.PgmVersion), QStringLiteral("-----"),
                         QStringLiteral("Database:  ") + DataRec.drDatabaseName,
                         QStringLiteral("LocalDataPath:  ") + dataPath,
                         QStringLiteral("Private Path:  ") + paGetTempDataFilesPath()};
    lines.removeIf([](const QString& s) { return s.trimmed().isEmpty(); });
    // The string-list viewer (installed by the program's entry).
    if (auto& show = commonHooks().showStringList)
        show(QStringLiteral("About this program"), QString(), lines, false);
}

void RefreshCaptionAfterEvents() {
    libProcessMessages();
    SetMainFormCaption();
}

// --- Rebuilding the window -----------------------------------------------------------

void RefreshLayout() {
    SetPropCountControlsVisible();
    // (With an empty list the page buttons stay hidden with the other property commands.)
    if (cfRec.PropTreeRecordCount > 0)
        SetEntryAnalysisBtnsVisible();
    SetPresentationControls();
    if (cfRec.PropTreeRecordCount <= 0) {
        hideSlideTab();
        showNoPropsPage();
    } else {
        // A fix-and-flip or quick-analysis property has no "Slide" tab; the
        // other families have it, whichever layout the refresh passes through.
        const TcfAnalType type = currentAnalType();
        const bool slides = type != TcfAnalType::cfFixFlip && type != TcfAnalType::cfQuickAnalysis;
        setTabShown(tabs("SelectSlideTabControl"), kSlideTab, slides);
        SetEntryAnalysisBtnsVisible();
        SetLayoutForAnalType(type);
        setTabShown(tabs("SelectSlideTabControl"), kSlideTab, slides);
    }
}

void SetLayoutForAnalType(TcfAnalType analType) {
    const int page = btnNotebookPage();
    if (page == kEntryPage || page == kAnalysisPage)
        lastStandardPage() = page;
    if (cfRec.PropTreeRecordCount == 0) {
        SetPropCountControlsVisible();
        hideSlideTab();
        showNoPropsPage();
    } else if (analType == TcfAnalType::cfFixFlip) {
        if (page != kFixFlipPage)
            ShowFixFlipLayout();
    } else if (analType == TcfAnalType::cfQuickAnalysis) {
        if (page != kQuickPage)
            ShowQuickAnalysisLayout();
    } else if (page != kEntryPage && page != kAnalysisPage) {
        ShowStandardLayout();
    }
    lastLayoutAnalType() = analType;
}

TcfAnalType LastLayoutAnalType() { return lastLayoutAnalType(); }

void ShowStandardLayout() {
    moveInto("BuyerFinancingPanel", {"BuyerInitInvestmentPanel", "BuyerMtgTabControl", "EditBuyerMtgBtn1"});
    setShown(named("DataEntryBtn"), true);
    setShown(named("DataAnalysisBtn"), true);
    hideSlideTab();
    moveInto("PropertyDataPanel", {"PropertyDataGBPanel", "PropImagePanel", "PropertyPhotoLbl"});
    if (lastStandardPage() == kAnalysisPage) {
        pressPageButton(true);
        showAndSelect(tabs("BtnNotebook"), kAnalysisPage);
        return;
    }
    pressPageButton(false);
    showAndSelect(tabs("BtnNotebook"), kEntryPage);
    showAndSelect(tabs("DataEntryTabControl"), 0);
}

void ShowFixFlipLayout() {
    for (const char* name : {"ffBuyerInitInvestmentPanel", "ffBuyerMtgTabControl", "ffEditBuyerMtgBtn"})
        setShown(named(name), false);
    moveInto("ffBuyerFinancingPanel", {"BuyerInitInvestmentPanel", "BuyerMtgTabControl", "EditBuyerMtgBtn1"});
    setShown(named("DataEntryBtn"), false);
    setShown(named("DataAnalysisBtn"), false);
    hideSlideTab();
    pressPageButton(false);
    for (const char* name : {"FixFlipPropertyDataGBLblDummy", "FixFlipPropertyDataGBDummy", "FixFlipPropImagePanelDummy",
                             "FixFlipPropPhotoLblDummy"})
        setShown(named(name), false);
    showAndSelect(tabs("BtnNotebook"), kFixFlipPage);
    showAndSelect(tabs("FixFlipTabControl"), 0);
    moveInto("FixFlipPropertyDataPanel", {"PropertyDataGBPanel", "PropImagePanel", "PropertyPhotoLbl"});
    libProcessMessages();
}

void ShowQuickAnalysisLayout() {
    setShown(named("DataEntryBtn"), false);
    setShown(named("DataAnalysisBtn"), false);
    hideSlideTab();
    pressPageButton(false);
    showAndSelect(tabs("BtnNotebook"), kQuickPage);
    libProcessMessages();
}

bool RefreshMainForm() {
    TcfTabFm* f = fm();
    if (!f)
        return false;
    RefreshLayout();
    QTreeWidget* tree = f->PropTree();
    QTreeWidgetItem* item = itemOfShownProperty(tree, GetSelectedTreeNode(tree));
    if (!item) {
        if (!cfRec.ShowingAllTabs)
            RefreshRecalcAndShow();
        return false;
    }
    markItem(tree, item);
    SetPropControlStates(item);
    ShowPropAddressLabels(item);
    SetDeleteMenuText();
    SetTaxTabsVisible();
    SetRetireTabVisible();
    return true;
}

void RefreshRecalcAndShow() {
    TcfTabFm* f = fm();
    if (!f)
        return;
    cfRec.ShowingAllTabs = true;
    RefreshMainForm();
    if (f->FAO)
        CalcAO(*f->FAO);
    ShowBtnNotebookTab();
    ShowDataAnalysisTab();
    cfRec.ShowingAllTabs = false;
    ShowMainForm();
}

void ClearCurrentProperty() {
    TcfTabFm* f = fm();
    if (!f || !f->FProp)
        return;
    f->FProp->Initialize();
    if (f->AR)
        f->AR->ClearMAObj();
    f->FProp->RRD.Clear();
    if (auto* image = qobject_cast<ImageLabel*>(w("PropImage")))
        image->setBitmap(QImage());
    RefreshRecalcAndShow();
    ClearPropChanged();
    if (auto* l = qobject_cast<QLabel*>(w("SlideAddrLbl")))
        l->clear();
}

// --- Controls ------------------------------------------------------------------------

void SetSlidingControlsVisible(bool isSliding) {
    for (const char* name : {"cfTabsPrintBtn", "cfTabsDelBtn", "NewBtn", "CopyBtn", "UndoBtn", "DeleteMenu", "SaveAsMenu",
                             "PrintMenu", "ExportMenu", "HelpBtnFocusGB"})
        setShown(named(name), !isSliding);
}

void SetUndoControlsEnabled(bool enabled) {
    setOn(named("UndoMenu"), enabled);
    setOn(named("UndoBtn"), enabled);
}

void UpdateFileMenu() {
    TcfTabFm* f = fm();
    if (!f)
        return;
    const bool one = GetSelectedPropCount(f->PropTree()) == 1;
    // Undo is there while the property differs from its snapshot: with nothing
    // changed (or saved) since the property was selected there is nothing to undo.
    MainWindowEntry* entry = mainWindowEntry();
    const bool changed = entry ? entry->session().UndoControlsEnabled() : f->FDataIsModified || f->FImageIsModified;
    SetUndoControlsEnabled(one && changed);
    setOn(named("SaveAsMenu"), one);
    // A pair is made of the one selected property: none, nothing to make it of.
    setOn(named("ActualProformaMenu"), one && cfRec.PropTreeRecordCount > 0);
}

void HidePropAddressLabels() {
    setShown(named("PropDescLbl"), false);
    setShown(named("PropAddressLbl"), false);
}

void FitPropertyPhoto() { imFitImageInPanel(w("PropImagePanel")); }

void RightAlignHelpBtn() {
    QWidget* help = w("cfTabsHelpBtn");
    QWidget* panel = w("TopBtnPanel");
    if (!help || !panel || help->isHidden())
        return;
    fmRightAlignArr(panel, {help});
    if (QWidget* gb = w("HelpBtnFocusGB"))
        gb->move(help->x(), gb->y());
}

void SetPropControlStates(const QTreeWidgetItem* item) {
    const bool copy = item && item->parent();
    const bool topParent = item && !item->parent() && item->childCount() > 0;
    const bool topLeaf = item && !item->parent() && item->childCount() == 0;
    const bool editable = !copy;
    fmSetChildCtrlsEnabled(editable, w("PropertyDataGBPanel"));
    fmSetChildCtrlsEnabled(editable, w("PhysicalDataPanel"));
    setOn(named("PropImage"), editable);
    setOn(named("PropImagePanel"), editable);
    setOn(named("CloneDescLbl"), !editable);
    setOn(named("CloneDescEditBtn"), !editable);
    switch (cfRec.cfShowInTree) {
    case TcfShowInTree::cfShowOnlyParents:
        for (const char* name : {"CloneDescLbl", "CloneDescEditBtn"}) {
            setShown(named(name), true);
            setOn(named(name), false);
        }
        break;
    case TcfShowInTree::cfShowParentAndChildren:
        for (const char* name : {"CloneDescLbl", "CloneDescEditBtn"}) {
            setShown(named(name), !topLeaf);
            setOn(named(name), copy || topParent);
        }
        break;
    default: viErrorMsg(QStringLiteral("SetPropControlStates, invalid cfRec.OrderTree")); break;
    }
    setShown(named("ActualProformaMenu"), topLeaf);
    setShown(named("ActualProformaMenuPop"), topLeaf);
    // Copying and deleting stay off in cloud read-only mode.
    setOn(named("cfTabsPrintBtn"), cfRec.PropTreeRecordCount > 0);
    for (const char* name : {"CopyBtn", "cfTabsDelBtn"})
        setOn(named(name), cfRec.PropTreeRecordCount > 0 && !CloudReadOnly);
}

QString PropAddressLabelText(const QString& address, const QString& cloneDesc, const QString& propTypeStr,
                             const QString& analTypeStr) {
    QString a = address;
    for (const QString& part : {QStringLiteral("(") + propTypeStr + QStringLiteral(")"),
                                QStringLiteral("(") + analTypeStr + QStringLiteral(")"), QStringLiteral("()")}) {
        const int at = a.indexOf(part);
        if (at >= 0)
            a.remove(at, part.size());
    }
    return stJoinCommas({a.trimmed(), cloneDesc});
}

void ShowPropAddressLabels(const QTreeWidgetItem* item) {
    auto* addr = qobject_cast<QLabel*>(w("PropAddressLbl"));
    auto* desc = qobject_cast<QLabel*>(w("PropDescLbl"));
    if (!addr || !desc)
        return;
    const QString propType = GetItemPropTypeStr(item);
    const QString analType = GetItemAnalTypeStr(item);
    addr->setText(PropAddressLabelText(GetItemAddress(item), GetItemCloneDesc(item), propType, analType));
    desc->setText(stJoinCommas({propType, analType}));
    addr->show();
    desc->show();
    // The description follows the address, 8 pixels to its right.
    if (auto* row = qobject_cast<QBoxLayout*>(addr->parentWidget() ? addr->parentWidget()->layout() : nullptr)) {
        const int ai = row->indexOf(addr);
        const int di = row->indexOf(desc);
        if (ai >= 0 && di >= 0 && di != ai + 1) {
            row->removeWidget(desc);
            row->insertWidget(row->indexOf(addr) + 1, desc);
        }
        row->setSpacing(row->spacing());
    }
}

void SetDeleteMenuText() {
    TcfTabFm* f = fm();
    QAction* del = action("PopDeleteMenu");
    if (!f || !del || cfRec.PropTreeRecordCount <= 0)
        return;
    del->setText(GetSelectedPropCount(f->PropTree()) == 1 ? QStringLiteral("Deleted Selected Property")
                                                          : QStringLiteral("Deleted Selected Properties"));
}

void SetTaxTabsVisible() {
    TcfTabFm* f = fm();
    if (!f || !f->FProp)
        return;
    const bool shown = !GetAnalHidesTaxes(*f->FProp);
    for (int page : {6, 7})
        setTabShown(tabs("DataEntryTabControl"), page, shown);
    for (int page : {3, 4})
        setTabShown(tabs("SpreadGridTabControl"), page, shown);
}

void SetRetireTabVisible() {
    const TcfAnalType t = currentAnalType();
    setTabShown(tabs("DataAnalysisTabControl"), kRetireTab, t == TcfAnalType::cfPurchase || t == TcfAnalType::cfDiscount);
}

// --- Connecting ----------------------------------------------------------------------

void InstallMainRefresh() {
    TcfTabFm* f = fm();
    if (!f)
        return;
    installPropTree();
    if (QAction* stats = action("ShowDatabaseStats1"))
        QObject::connect(stats, &QAction::triggered, f, [] { ShowAboutList(); });
    if (QAction* videos = action("HelpVideosMenu"))
        QObject::connect(videos, &QAction::triggered, f, [] { ShowVideoHelpFm(0); });
    if (MainWindowEntry* entry = mainWindowEntry()) {
        WidgetEntryPages& pages = entry->pages();
        pages.onRefreshMainForm = [] { RefreshMainForm(); };
        pages.onRefreshRecalcAndShow = [] { RefreshRecalcAndShow(); };
        // The data-entry page-change handler fills the new page through the page dispatch.
        pages.onShowBtnNotebookTab = [] { ShowBtnNotebookTab(); };
        pages.onReloadPropertyList = [](qint64 id) {
            QTreeWidget* tree = cfTabFm() ? cfTabFm()->PropTree() : nullptr;
            if (!tree)
                return false;
            LoadPropTreeAndLocate(tree, id, cfPropFilter);
            return true;
        };
        // A save that changed the value the list sorts by reorders the list.
        pages.onCheckListOrderAfterSave = [](const TProperty& current, const TProperty& snapshot) {
            QTreeWidget* tree = cfTabFm() ? cfTabFm()->PropTree() : nullptr;
            if (!tree)
                return;
            TAllObj ao, origAO;
            ao.Prop = const_cast<TProperty*>(&current);
            origAO.Prop = const_cast<TProperty*>(&snapshot);
            CheckLoadPropTreeIfOrderByDblsChanged(tree, ao, origAO);
        };
    }
}
