#pragma once
// TcfTabFm: the program's one main window. The property list and the what-if
// sliders on the left, the input, analysis, fix-and-flip and quick-analysis
// pages on the right, the top row of command buttons, the main menu and the
// one-shot timers that defer work after events. It is built from the tables
// of main_window_tables.h; every control keeps its table name as objectName.
//
// Life: created (FormCreate, in the constructor) -> shown and set up once
// (FormShow: the window stays hidden, ShowTimer runs the start sequence) ->
// working -> close asked (FormCloseQuery) -> closing (FormClose: the program
// halts) -> destroyed (FormDestroy, in the destructor). The window owns the
// current property, its arrays, their undo copies, the bundles and the six
// grid objects for its whole life.
//
// cfTabFm() is the one window (nullptr before it exists and after it is gone).

#include "app/handlers/handler_tables.h"
#include "common/text/string_list.h"

#include <QHash>
#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>

class GridObj;
class QAction;
class QComboBox;
class QMenu;
class QSpinBox;
class QTabWidget;
class QTimer;
class QTreeWidget;
class TAllObj;
class TMonthArrObj;
class TPropGO;
class TProperty;
class TRepReserves;
class TSliderObj;
class TYearArrObj;

class TcfTabFm : public QMainWindow {
    Q_OBJECT
public:
    explicit TcfTabFm(QWidget* parent = nullptr);
    ~TcfTabFm() override;

    // --- Published handlers -------------------------------------------------
    void FormCreate();
    void FormShow();
    void ShowTimerTimer();
    void FormResize();
    // True when the key was consumed.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void FormKeyUp();
    void PropTreeMouseUp();
    bool FormCloseQuery();
    void FormClose();
    void FormDestroy();

    // --- Operations ---------------------------------------------------------
    void SetAllNotebooksToTabIndex0();
    bool TabFormCreatedAndShown() const { return FFormCreated && FFormShown; }
    // The comparison's include-summary choice: True when GroupShowSummaryCB is not checked.
    bool GetGrIncludeSummaryFromCB() const;
    // The handler of an error that reached the event loop (see qa_application.h).
    void AppException(const QString& message);
    // The cloud read-only mode: the window read-only, the File, Setup,
    // Database, Network and Presentations menus and the property-list commands
    // that add, copy, pair or delete disabled. Nothing without CloudReadOnly.
    void ApplyReadOnlyMode();
    // Shows the window again (after the start, a dialog, a video or an error).
    void ShowMainFormAgain();
    // The window title: the program name, the database name, the size on request.
    void RefreshCaption();
    // Parks the keyboard focus on HelpBtnFocusGB.
    void ParkFocus();

    // The start sequence that ShowTimer runs (default: RunStartSequence of
    // app/start_points.h); tests put their own.
    std::function<void(TcfTabFm&)> startSequence;
    // What an expiring timer runs after it has stopped itself (the later
    // handlers install theirs); ShowTimer runs startSequence.
    void setTimerAction(const QString& timerName, std::function<void()> action);

    // --- Controls by name ---------------------------------------------------
    QObject* control(const QString& name) const { return FControls.value(name); }
    // A control that a page puts on the window later, found by its name from then on.
    void addControl(QObject* obj) { FControls.insert(obj->objectName(), obj); }
    template <class T>
    T* ctrl(const QString& name) const {
        return qobject_cast<T*>(control(name));
    }
    QSpinBox* spinBox(const QString& name) const;
    QTabWidget* tabControl(const QString& name) const;
    QComboBox* comboBox(const QString& name) const;
    QTimer* timer(const QString& name) const;
    QAction* menuItem(const QString& name) const;
    QMenu* menu(const QString& name) const;
    QTreeWidget* PropTree() const;
    // The grid object owned under that field name ("FSpreadGridObj", ...).
    GridObj* gridObj(const QString& fieldName) const;
    // How many times the one-time set-up has run (0 or 1).
    int setUpRuns() const { return FSetUpRuns; }

    // --- Owned objects (made once in FormShow, freed in FormDestroy) --------
    std::unique_ptr<TProperty> FProp;
    std::unique_ptr<TRepReserves> FRepRes;
    std::unique_ptr<TMonthArrObj> AR;
    std::unique_ptr<TYearArrObj> YAR;
    std::unique_ptr<TAllObj> FAO;
    std::unique_ptr<TProperty> xOrigProp;
    std::unique_ptr<TRepReserves> xOrigRepRes;
    std::unique_ptr<TMonthArrObj> xOrigAR;
    std::unique_ptr<TYearArrObj> xOrigYAR;
    std::unique_ptr<TAllObj> FOrigAO;
    std::unique_ptr<TPropGO> FGO;
    std::unique_ptr<TSliderObj> FSObj;
    std::unique_ptr<StringList> FSliderDetailsSL;
    std::unique_ptr<GridObj> FCapAddHistoryGridObj;
    std::unique_ptr<GridObj> FCapAddFutureGridObj;
    std::unique_ptr<GridObj> FRepResGridObj;
    std::unique_ptr<GridObj> FSpreadGridObj;
    std::unique_ptr<GridObj> FGroupGridObj;
    std::unique_ptr<GridObj> FFixFlipGridObj;

    // --- Working flags (read and set by the routines of the window's pages) --
    bool FFormCreated = false;
    bool FFormShown = false;
    bool FInitialized = false;
    bool FStartupchecksPerformed = false;
    bool FForceClose = false;
    bool FClosingForm = false;
    bool FDestroyingCFTabsFm = false;
    bool FDataIsModified = false;
    // A property is being added or copied: from its row written to the list reloaded on it.
    bool FAdding = false;
    bool FImageIsModified = false;
    QString FOrigEditText;
    QString FOrigComboText;
    THandlingComboBoxCloseup FHandlingComboBoxCloseup = THandlingComboBoxCloseup::HandlingAnalTypeComboCloseup;
    QObject* FComboBoxSender = nullptr;
    bool FHandlingPropTreeClick = false;
    bool FLoadingPropTree = false;
    bool FControlKeyDown = false;
    bool FShiftKeyDown = false;
    int FExpItmTabYear = 0;
    bool FSettingMainTabControlIndex = false;
    bool FSettingTabControlIndex = false;
    bool FSettingTrackBarValue = false;
    bool FSliderTrackMouseDown = false;
    int FLastBuyerMtgTabIndex = 0;
    int FLastSellerMtgTabIndex = 0;
    double FOrigPhysicalDataPanelYPos = 0;
    double FOrigBuyerInitInvestmentPanelYPos = 0;
    double FOrigBuyerMtgTabControlYPos = 0;
    double FOrigFinancingBuyerPricePanelHeight = 0;
    int FOrigTaxesCashFlowGBHeight = 0;
    int FOrigTaxesProceedsGBTop = 0;
    bool FLoadingEdits = false;
    bool FLoadingInputTab = false;
    // The box the user is moving into (by Tab or a click) while the box left
    // runs its exit; a page filled meanwhile leaves the focus there.
    QWidget* FUserFocusTarget = nullptr;
    bool FRBClickBlocked = false;
    bool FFinancingTabPrintBtnClicked = false;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFrame();
    void buildMenus();
    void buildTimers();
    void runSetUp();
    void loadSetUpCombos();
    void onTimerExpired(QTimer* t);
    void runMenuCommand(const QString& name);

    QHash<QString, QObject*> FControls;
    QHash<QString, std::function<void()>> FTimerActions;
    int FSetUpRuns = 0;
};

TcfTabFm* cfTabFm();
