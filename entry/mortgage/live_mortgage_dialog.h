#pragma once
// The base of the live-recalculation mortgage editors (first-mortgage,
// second-mortgage and hard-money editors): a MortgageEditModel behind a
// dialog whose edits come from one table (MtgEditSpec rows).
//
// An editor creates its controls with their names (the edits of its table,
// "ClosingCostsIncludeCB", "PointsIncludeCB", "OkBtn", "CancelBtn",
// "ClearBtn", "PrintMtgBtn", "DebugBtn" and its caption labels), lays them
// out and calls bindControls(): the base then gives every edit its typing
// filter and exit, every caption its text and help topic, and connects the
// buttons and boxes to the handlers below. Every stored change runs
// RefreshMtgDisplay: the model's projection, then every edit and label
// refilled from the readers while FLoadingData keeps the change handlers quiet.

#include "entry/mortgage/mortgage_edit_model.h"

#include <QDialog>
#include <QPointer>

#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class LiveMortgageDialog : public QDialog {
    Q_OBJECT
public:
    ~LiveMortgageDialog() override;

    // Step 3 of the Execute operation: the caller's record into the model.
    void loadRecord(const TcfDataRec& dr);

    MortgageEditModel& model() { return *m_model; }
    const std::vector<MtgEditSpec>& specs() const { return m_specs; }
    QLineEdit* edit(MtgEditField field) const;
    bool changed() const { return FChanged; }
    bool loadingData() const { return FLoadingData; }

    // The handlers, bound by name to their controls.
    void RefreshMtgDisplay();
    void OkBtnClick();
    void CancelBtnClick();
    void ClearBtnClick();
    void PrintMtgBtnClick();
    void DebugBtnClick();
    void PriceDescLblClick();

protected:
    LiveMortgageDialog(int mtgNum, std::vector<MtgEditSpec> specs, QWidget* parent);

    // After the editor made its controls: modes, captions, topics, handlers.
    // priceCaptions are the labels that open the price help.
    void bindControls(const QList<QLabel*>& priceCaptions);

    // The editor's result labels and captions (refresh step 5).
    virtual void fillResultLabels() = 0;
    // The type-dependent controls (refresh step 6).
    virtual void SetMtgTypeControls() = 0;
    // OK's own store before the check (the first mortgage's base loan).
    virtual void finalStore() {}
    // An exit with a changed number, before its store.
    virtual void beforeStore(MtgEditField) {}
    // The edit that "Clear All" focuses.
    virtual QWidget* firstEdit() const = 0;
    // What the editor keeps of the caller's record when it opens.
    virtual void recordLoaded(const TcfDataRec&) {}
    // The sample of "Debug Populate".
    virtual void fillDebugSample() { m_model->fillDebugSample(); }

    void showEvent(QShowEvent* event) override;
    // Escape and the window's close run Cancel.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    template <class W>
    W* control(const QString& name) const {
        return findChild<W*>(name);
    }

private:
    void markChanged();
    void unmarkRefused(QLineEdit* e);
    void editExit(const MtgEditSpec& spec);
    void financedToggled(bool closingCosts, bool financed);
    // OK's store and checks; True when the dialog may close with OK.
    bool storeAndCheck();
    void closeCancelled();

    std::unique_ptr<MortgageEditModel> m_model;
    std::vector<MtgEditSpec> m_specs;
    QList<QLabel*> m_priceCaptions;
    QCheckBox* m_closingCostsIncludeCB = nullptr;
    QCheckBox* m_pointsIncludeCB = nullptr;
    QPushButton* m_okBtn = nullptr;
    bool FLoadingData = false;
    bool FChanged = false;
    // The edit whose typing set FChanged when nothing else had: a value it
    // then refuses unmarks the form again. nullptr once anything else counts.
    QPointer<QLineEdit> m_markedBy;
    bool m_exitRefused = false;  // the last exit refused the number typed
    bool FFormShown = false;
};
