/*
 * Opens the program's help videos and contact addresses in the system's browser or mail program.
 * The addresses start as built-in values, and the Help section of the user's ini file can replace
 * each one. A click on a video link goes through a check of the name and the building of its
 * address before the page opens. The window shows the videos on one tab and the contacts on
 * another, and can run with the main window left in place or hidden.
 */
#include "app/video_help.h"

#include "app/main_refresh.h"
#include "common/cmdline.h"
#include "common/files/folders.h"
#include "common/files/ini.h"
#include "common/links.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/program_records.h"
#include "common/text/text_prims.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A link on the window: a flat button that reads like a label.
QPushButton* linkButton(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setFlat(true);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press a
    // link and open a page.
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("text-align: left; color: #1a4fa0;"));
    return b;
}

// Each tab gets its own button, and both close the whole dialog. They share one object name, so a
// search by name must start from the tab's widget to find the right one.
QPushButton* closeButton(QDialog* dlg, QWidget* parent) {
    auto* b = new QPushButton(QStringLiteral("Close"), parent);
    b->setObjectName(QStringLiteral("CloseBtn"));
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, dlg, &QDialog::accept);
    return b;
}

}  // namespace

// Each field is passed as the default of its own read, so a key absent from the ini file keeps the
// built-in value; the built-in values must therefore be set first. The ini file is consulted at
// every call, with nothing kept between calls.
THelpAddresses HelpAddresses() {
    THelpAddresses a;
    a.VideoBaseURL = QStringLiteral("https://www.quorvane.com/videos/");
    a.SampleReportsURL = QStringLiteral("https://www.quorvane.com/SampleReports.pdf");
    a.WebSiteURL = QStringLiteral("https://www.quorvane.com");
    a.SalesMail = QStringLiteral("sales@quorvane.com");
    a.SupportMail = QStringLiteral("support@quorvane.com");
    a.Telephone = QStringLiteral("(555) 010-0142");
    a.PresentationsURL = QStringLiteral("https://www.quorvane.com/presentations/");
    const IniFile ini(paGetUserIniPF());
    const QString s = QStringLiteral("Help");
    a.VideoBaseURL = ini.readString(s, QStringLiteral("VideoBaseURL"), a.VideoBaseURL);
    a.SampleReportsURL = ini.readString(s, QStringLiteral("SampleReportsURL"), a.SampleReportsURL);
    a.WebSiteURL = ini.readString(s, QStringLiteral("WebSiteURL"), a.WebSiteURL);
    a.SalesMail = ini.readString(s, QStringLiteral("SalesMail"), a.SalesMail);
    a.SupportMail = ini.readString(s, QStringLiteral("SupportMail"), a.SupportMail);
    a.Telephone = ini.readString(s, QStringLiteral("Telephone"), a.Telephone);
    a.PresentationsURL = ini.readString(s, QStringLiteral("PresentationsURL"), a.PresentationsURL);
    return a;
}

// Joins base, name and extension without adding a slash, so a VideoBaseURL from the ini file must
// end with one: "qaTaxes" gives the base followed by "qaTaxes.mp4". All three parts are filled in
// by one arg call, which keeps a percent sign in the base, as in "%20", from being taken for a
// place marker.
QString BuildVideoURL(const QString& videoName) {
    return QStringLiteral("%1%2.%3").arg(HelpAddresses().VideoBaseURL, videoName, QStringLiteral("mp4"));
}

void OpenVideoURL(const QString& videoName) {
    const QString address = BuildVideoURL(videoName);
    // The parameter only adds a message with the address; the page is opened after it all the
    // same.
    if (syParamExists(QStringLiteral("ShowVideoURL")))
        viInfoNoBeep(QStringLiteral("Video URL = ") + address);
    syOpenWebPage(address);
}

// Refuses a blank name or one under 3 characters, such as "qa", with a message. OpenVideoURL makes
// no such check, so names that may be wrong should come through here.
void ShowHelpVideo(const QString& videoName) {
    if (stBlank(videoName) || videoName.size() < 3) {
        viErrorMsg(QStringLiteral("Invalid Help Name: ") + videoName);
        return;
    }
    OpenVideoURL(videoName);
}

const std::vector<TVideoLabel>& videoLabelTable() {
    // The order here is the order on the window. Two labels may lead to the same video, as
    // "Charts" has its own but "Comparing Properties" and "Group Compare" share one, so a video
    // name does not identify a label. The texts are read as Latin-1 and must stay within it.
    static const std::vector<TVideoLabel> t = {
        {"Short Program Tour", "qaQuickAnalyzerTour1223"},
        {"Quorvane Analyzer Help", "qaQuorvaneAnalyzerHelp"},
        {"The Top Menu Bar", "qaTopMenuBar"},
        {"Property Data", "qaPropertyData1223"},
        {"Income", "qaIncome"},
        {"Expenses", "qaExpenses"},
        {"Financing", "qaFinancing1223"},
        {"Assumptions", "qaAssumptions"},
        {"Capital Additions", "qaCapitalAdditions"},
        {"Replacement Reserves", "qaCapitalAdditions"},
        {"Taxes", "qaTaxes"},
        {"Cost Recovery", "qaCostRecovery"},
        {"What-if Slider", "qaWhatIfSlider"},
        {"Annual Operating Data", "qaAnnualOperatingData"},
        {"Return on Investment", "qaReturnOnInvestment"},
        {"Spreadsheets", "qaSpreadsheets"},
        {"Indicators", "qaIndicators"},
        {"Creating Reports", "qaCreatingReports2"},
        {"Creating Single Property Reports", "qaCreatingReports2"},
        {"Creating Group Reports", "qaCreatingGroupReports"},
        {"Charts", "qaCharts"},
        {"Comparing Properties", "qaGroupCompare"},
        {"Group Compare", "qaGroupCompare"},
        {"Form Sizing", "qaFormSizing"},
        {"Select a Property", "qaSelectingProperties"},
        {"How to add a Property", "qaAddingProperties"},
        {"How to copy a Property", "qaCopyingProperties"},
        {"Retirement Calculator", "qaRetirementCalculator"},
        {"Quick Analysis", "qaAnalQuickAnalysis"},
        {"Dollar Rounding", "qaDollarRounding"},
        {"Back up and restore to Drive", "qaBackupAndRestoreDrive"},
        {"Back up and restore to Cloud", "qaBackupAndRestoreCloud"},
        {"Using a Local Area Network", "qaGt1CptrNetwork"},
        {"Using the Cloud", "qaGt1CptrCloud"},
    };
    return t;
}

TVideoHelpFm::TVideoHelpFm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TVideoHelpFm"));
    setWindowTitle(QStringLiteral("%1 Training Videos   ^VideoHelp").arg(PgmRec.PgmName));
    const THelpAddresses addresses = HelpAddresses();
    auto* layout = new QVBoxLayout(this);
    HelpPager = new QTabWidget(this);
    HelpPager->setObjectName(QStringLiteral("HelpPager"));
    layout->addWidget(HelpPager);

    auto* videos = new QWidget(HelpPager);
    videos->setObjectName(QStringLiteral("VideosTab"));
    auto* vl = new QVBoxLayout(videos);
    auto* grid = new QGridLayout;
    const auto& table = videoLabelTable();
    // Rounds up, so that three columns hold every label: 34 labels give (34 + 2) / 3 = 12 rows.
    // The grid fills column by column, so index 13 lands in row 13 % 12 = 1 and column 13 / 12 =
    // 1, and the last column holds the remaining 10.
    const int rows = static_cast<int>((table.size() + 2) / 3);
    for (size_t i = 0; i < table.size(); ++i) {
        const QString name = QString::fromLatin1(table[i].video);
        QPushButton* b = linkButton(QString::fromLatin1(table[i].label), videos);
        b->setObjectName(QStringLiteral("VideoLbl%1").arg(static_cast<qulonglong>(i)));
        connect(b, &QPushButton::clicked, this, [name] { ShowHelpVideo(name); });
        grid->addWidget(b, static_cast<int>(i) % rows, static_cast<int>(i) / rows);
    }
    vl->addLayout(grid);
    QPushButton* samples = linkButton(QStringLiteral("View Sample Reports"), videos);
    samples->setObjectName(QStringLiteral("SampleReportsLbl"));
    // The click handlers here and on the contact tab capture copies, because the address record is
    // a local that is gone once the constructor returns.
    const QString samplesURL = addresses.SampleReportsURL;
    connect(samples, &QPushButton::clicked, this, [samplesURL] { syOpenWebPage(samplesURL); });
    vl->addWidget(samples);
    vl->addStretch(1);
    vl->addWidget(closeButton(this, videos), 0, Qt::AlignRight);
    HelpPager->addTab(videos, QStringLiteral("Help Videos"));

    auto* contact = new QWidget(HelpPager);
    contact->setObjectName(QStringLiteral("ContactTab"));
    auto* cl = new QVBoxLayout(contact);
    const struct {
        const char* name;
        QString caption;
        QString mail;
    } mails[] = {{"SalesMailLbl", QStringLiteral("Sales: ") + addresses.SalesMail, addresses.SalesMail},
                 {"SupportMailLbl", QStringLiteral("Support: ") + addresses.SupportMail, addresses.SupportMail}};
    for (const auto& m : mails) {
        QPushButton* b = linkButton(m.caption, contact);
        b->setObjectName(QString::fromLatin1(m.name));
        const QString mail = m.mail;
        connect(b, &QPushButton::clicked, this, [mail] { syOpenMailTo(mail); });
        cl->addWidget(b);
    }
    QPushButton* site = linkButton(addresses.WebSiteURL, contact);
    site->setObjectName(QStringLiteral("WebSiteLbl"));
    const QString siteURL = addresses.WebSiteURL;
    connect(site, &QPushButton::clicked, this, [siteURL] { syOpenWebPage(siteURL); });
    cl->addWidget(site);
    auto* phone = new QLabel(QStringLiteral("Telephone: ") + addresses.Telephone, contact);
    phone->setObjectName(QStringLiteral("TelephoneLbl"));
    // The number can come from the ini file, so it is shown as plain text and not read as markup.
    phone->setTextFormat(Qt::PlainText);
    cl->addWidget(phone);
    cl->addStretch(1);
    cl->addWidget(closeButton(this, contact), 0, Qt::AlignRight);
    HelpPager->addTab(contact, QStringLiteral("Contact"));

    // Comes after both tabs are filled, when all controls of the window exist.
    fmInitFormControls(this);
    fmSizeDialog(this, QSize(843, 547));
}

void ExecuteVideoHelpFm(int page) {
    viBusyOn();
    TVideoHelpFm fm(QApplication::activeWindow());
    // Page 0 is the videos and page 1 the contacts, in the order of the addTab calls. Any other
    // number leaves the first tab open.
    if (page == 0 || page == 1)
        fm.HelpPager->setCurrentIndex(page);
    // The busy state covers only the building of the window; it must end before exec, which does
    // not return until the user closes the dialog.
    viBusyOff();
    fm.exec();
}

// The main window comes back only after the dialog is closed, since ExecuteVideoHelpFm waits for
// that. Call that function directly to keep the main window in view.
void ShowVideoHelpFm(int page) {
    HideMainForm();
    ExecuteVideoHelpFm(page);
    ShowMainFormAgain();
}
