#pragma once
// The fix-and-flip report and its dialog "Print Fix/Flip Report".
//
// The report: the results page ("Fix and Flip Analysis, Page 1", the lines of
// FixFlipRows), the details page (the mortgages and the itemized cost lists in
// two page columns, continued on "Fix and Flip Analysis Details" pages) and,
// when the property has co-owners, the tenants-in-common page. The dialog
// prints it after an optional cover page and photo pages, keeps its control
// states in cfPrintFixFlipFm.ini (section cfPrintFixFlipFm) in the settings
// folder, and reaches the main window only through TPrintFormHost.

#include "reports/print_dialog.h"
#include "reports/property/print_form.h"
#include "reports/writer/print_vars.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QLineEdit;
class TBaseReport;
class TPropGO;

inline const QString kPrintFixFlipFmIniName = QStringLiteral("cfPrintFixFlipFm.ini");
inline const QString kPrintFixFlipFmSection = QStringLiteral("cfPrintFixFlipFm");

// The controls kept in the settings file, in the order they are written.
const QStringList& PrintFixFlipFmSavedControls();

// The three parts of the report onto R, on a copy of PRR: the results page is
// Page 1, the details page Page 2, the co-owners' page Page 3.
void PrintFixFlipReport(TBaseReport& R, const TPropReportRec& PRR, TPropGO& GO);

// What one run prints, in order. Each entry may be replaced (tests make one throw).
struct TFixFlipRunContext {
    TPropGO* GO = nullptr;
    QImage PropImage;
    QString Heading;
    QStringList SubHeadings;
    TPropReportRec PRR;
};
struct TFixFlipRunParts {
    std::function<void(TBaseReport&, TFixFlipRunContext&)> cover, photos, report;
};
TFixFlipRunParts& fixFlipRunParts();
void resetFixFlipRunParts();

// One run: the chosen parts into one report, the printing flags set and
// cleared whatever happens, then the preview. A failure shows
// "Exception: PrintFixFlipReport" with its text and no preview; false then.
bool RunFixFlipReport(TFixFlipRunContext& ctx, bool coverPage, bool photos);

class TcfPrintFixFlipForm : public TPrintDialog {
    Q_OBJECT
public:
    TcfPrintFixFlipForm(TPropGO& go, TPrintFormHost host, QWidget* parent = nullptr);
    ~TcfPrintFixFlipForm() override;

    template <class T>
    T* ctrl(const QString& name) const {
        return qobject_cast<T*>(FControls.value(name));
    }

    void RestorePrinterCtrlStatus();
    void SavePrinterCtrlStatus();
    // The run; true when a report was shown.
    bool PreviewBtnClick();

    int propPhotoCount() const { return FPropPhotoCount; }

private:
    void buildControls();
    void FormShow() override;
    void FormClose() override;
    void CoverPageCBChange();
    void AdditionalPhotosCBChange();
    void ColourPrintCheckBoxes();
    QString iniPF() const;
    bool settingsFolderReady(const QString& routine) const;

    TPropGO& FGO;
    TPrintFormHost FHost;
    QHash<QString, QObject*> FControls;
    bool FBlockPhotosCBChange = false;
    int FPropPhotoCount = 0;
};

// Creates the dialog for the window's property, shows it modally and frees it.
void ExecutePrintFixFlipFm(TPropGO& go, TPrintFormHost host);
