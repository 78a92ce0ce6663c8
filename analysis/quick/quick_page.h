#pragma once
// The quick-analysis page on the main window's "QuickAnalysis" page of
// BtnNotebook: a few inputs (price, units, rent, vacancy and expenses as
// percents, appreciation, one loan) and, for the year of QuickSpinbox, the
// gross scheduled income, vacancy, expenses and the before-tax indicators.
//
// Every value lives in the current property: an input change moves the whole
// page into it (quick_rules.h), recalculates and shows the page again. Only
// mortgage 1 is written at once (when its row is missing, or its type
// changes), and only when the writer's guards allow it.
//
// The page reaches the window only through its TQuickPageHost, which app/
// builds (app/wiring/quick_page_wiring.h).

#include "entry/guarded_writer.h"
#include "model/mortgage_record.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
struct PageTexts;
class SqliteDb;
class TAllObj;
class TProperty;

struct TQuickPageHost {
    // The window's bundle (FAO); nullptr: no window.
    std::function<TAllObj*()> bundle;
    // The window's flags: FLoadingEdits (set while the page writes its edits),
    // FInitialized, and the text an edit had when it was entered (FOrigEditText).
    bool* loadingEdits = nullptr;
    const bool* initialized = nullptr;
    std::function<QString()> origEditText;
    // True while the window's change events must be ignored.
    std::function<bool()> ignoreControlChange;
    // Marks the current property changed.
    std::function<void()> setPropChanged;
    // Hides the "Slide" tab and selects the page (steps of the page routine).
    std::function<void()> hideSlideTab;
    std::function<void()> selectPage;
    // The guard of a write of the property, and the connection to write on.
    std::function<TPropWriteGuard(const TProperty&)> writeGuard;
    std::function<SqliteDb*()> db;
};

class QuickPage : public QWidget {
    Q_OBJECT
public:
    // mtgCombo and spinbox are the window's QuickMtgTypeComboBox and
    // QuickSpinbox; the page takes them into its groups.
    QuickPage(QWidget* parent, QComboBox* mtgCombo, QSpinBox* spinbox);
    ~QuickPage() override;

    void setHost(TQuickPageHost host) { m_host = std::move(host); }
    const TQuickPageHost& host() const { return m_host; }

    // The page routine: year 1 (its handler not run), the "Slide" tab hidden,
    // the page selected, the edits cleared, mortgage 1 made a fully amortized
    // loan and written when it has no row, then the inputs and the results.
    void ShowQuickAnalysisTab();
    // Move, then show the inputs and the results.
    void UpdateQuickAnalysis();
    // The whole page into the property (nothing while a move runs, or while
    // the page is not filled from the current property).
    void MoveQuickEditsToProp();
    void ShowQuickInputs();
    void ShowQuickResults();
    void ClearQuickEdits();
    void SetQuickInterestOnlyMonthsVisible(bool visible);

    // The change handlers.
    void HandleQuickNumUnitsEditChange();
    void HandleQuickSpinboxChange();
    void HandleQuickComboChange();
    void HandleQuickMtgTypeComboChange();

    // The mortgage combo's selected item as a type, and its text.
    TcfMtgType GetQuickMtgTypeIndex() const;
    QString GetQuickMtgTypeText() const;

    // Writes mortgage 1 to its row (inserted when missing) in one told write
    // unless a guard stops it (then nothing is written and it gives true).
    // False when the write failed: the failure was told once, nothing was
    // written, and the property's mortgage 1 is again what the database holds
    // (the caller shows it).
    bool WriteMtg1ToDB();
    // True when mortgage 1 of the property has a row in the mortgage table.
    bool Mtg1HasRow();

    bool movingQuickEditsToProperty() const { return FMovingQuickEditsToProperty; }
    int year() const;

private:
    TProperty* prop() const;
    void putTexts(const PageTexts& texts);

    TQuickPageHost m_host;
    QPointer<QComboBox> m_mtgCombo;
    QPointer<QSpinBox> m_spinbox;
    QComboBox* m_rentCombo = nullptr;
    QLineEdit* m_monthsEdit = nullptr;
    QLabel* m_monthsLbl = nullptr;
    // The texts the inputs were last filled with (see MoveQuickTextsToProp).
    std::unique_ptr<PageTexts> m_shown;
    qint64 m_shownID = 0;  // the property they were filled from
    // The boxes typed into since then: read whatever they hold.
    QSet<QString> m_typed;
    bool FMovingQuickEditsToProperty = false;
    bool FSpinboxChanging = false;
};
