#pragma once
// The small widgets the mortgage editors are built from: captions, result
// labels, edits of one width, an edit with its unit caption beside it, and the
// rows of the live editors' edit tables.

#include "entry/mortgage/mortgage_edit_model.h"

#include <QBoxLayout>
#include <QList>
#include <QString>

class QCheckBox;
class QDialog;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace mtgdlg {

inline constexpr int EditWidth = 120;

// A plain-text caption in the dialogs' font.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text = QString());
// A framed, right-aligned label that shows a result.
QLabel* makeValueLabel(QWidget* parent, const QString& name);
QLineEdit* makeEdit(QWidget* parent, const QString& name);
// An edit with a caption label beside it in one cell ("Years", "N/A").
QWidget* editWithUnit(QWidget* parent, QLineEdit* edit, QLabel* unit);

// The rows of a live editor's group box, top to bottom: a caption in column 0,
// edits or a result label in columns 1 to 3.
class MtgGridBuilder {
public:
    explicit MtgGridBuilder(QGroupBox* box);
    QGroupBox* box() const { return m_box; }
    QLineEdit* edit(const char* name) const;
    QCheckBox* financedBox(const char* name) const;
    // A caption and its result label; the caption's help topic in its tag.
    QLabel* resultRow(const char* captionName, const char* valueName, const char* text, int help,
                      QLabel** caption = nullptr);
    // A caption (its text comes from the edit table) and up to three controls.
    QLabel* editRow(const char* captionName, QWidget* first, QWidget* second = nullptr, QWidget* third = nullptr);
    // A years edit with its "Years" caption beside it; returns that caption.
    QLabel* yearsRow(const char* captionName, QLineEdit* years, const char* unitName);
    void finish();

private:
    QGroupBox* m_box;
    QGridLayout* m_grid;
    int m_row = 0;
};

// The buttons of a live editor under its body, in tab order after the edits:
// OK, Cancel, "Clear All", "Print Amort. Table", "Debug Populate".
struct LiveMtgButtons {
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* ClearBtn = nullptr;
    QPushButton* PrintMtgBtn = nullptr;
    QPushButton* DebugBtn = nullptr;
};
LiveMtgButtons makeLiveMtgButtons(QWidget* panel, QBoxLayout* body);
// Tab order along the list.
void setTabChain(const QList<QWidget*>& order);
// Cuts every connection from the dialog's children to the dialog: a dialog's
// destructor calls it first, so that the focus leaving an edit while the
// controls go runs no exit on a dialog half destroyed.
void dropChildConnections(QDialog* dialog);

// The amortisation and interest-only controls of the buyer's live editors as
// the loan type has them ("N/A" debt service where the type has none); an
// unknown type is told and changes nothing.
void ShowMtgBuyerTypeControls(TcfMtgType type, QLineEdit* amortPeriodEdit, QLabel* amortYearsLbl,
                              QLabel* interestOnlyMonthsDescLbl, QLineEdit* interestOnlyMonthsEdit,
                              QLabel* monthlyDebtServiceLbl);
// The bold, centred title label "lblLoanType".
QLabel* makeTitleLabel(QWidget* parent);

// Rows of an edit table: money (edcfDTM2Nb, 14, exit edcfDTM2), two-decimal
// percents (edDTPct2Nb, 7, exit edDTPct2), years (edcfDTM2Nb, 14, exit
// edDTC1Nb), the interest rate (edDTPct3Nb, 7, exit edDTC3Nb) and whole months
// (edcfDTM2Nb, 14, exit edDTC0Nb).
MtgEditSpec moneyRow(MtgEditField f, const char* edit, const char* captionName, const char* caption, int help,
                     bool unchangedTest, const char* checkName);
MtgEditSpec pct2Row(MtgEditField f, const char* edit, const char* captionName, const char* caption, int help,
                    bool unchangedTest, const char* checkName);
MtgEditSpec yearsRow(MtgEditField f, const char* edit, const char* captionName, const char* caption, int help,
                     const char* checkName);
MtgEditSpec rateRow(const char* captionName = "InterestRateDescLbl");
MtgEditSpec interestOnlyMonthsRow();

}  // namespace mtgdlg
