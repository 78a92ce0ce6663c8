#pragma once
// Training videos: films on the program's web site, opened in the browser
// by name (base address + name + ".mp4"), and the window that lists them
// (TVideoHelpFm, pages "Help Videos" and "Contact").
//
// The addresses are settings (THelpAddresses): the video base, the sample
// reports, the web site and the mail addresses.

#include <QDialog>
#include <QString>

#include <vector>

class QTabWidget;

struct THelpAddresses {
    QString VideoBaseURL;       // ends in "/"
    QString SampleReportsURL;
    QString WebSiteURL;
    QString SalesMail;
    QString SupportMail;
    QString Telephone;
    QString PresentationsURL;  // the download page of the presentation files
};
// The addresses in use: the defaults, overridden by section "Help" of User.ini
// (keys VideoBaseURL, SampleReportsURL, WebSiteURL, SalesMail, SupportMail, Telephone,
// PresentationsURL).
THelpAddresses HelpAddresses();

// "Invalid Help Name: " + name for a blank name or one under 3 characters;
// otherwise OpenVideoURL.
void ShowHelpVideo(const QString& videoName);
// With "ShowVideoURL" on the command line, "Video URL = " + address first.
void OpenVideoURL(const QString& videoName);
QString BuildVideoURL(const QString& videoName);

// One label of the video window and the film it opens.
struct TVideoLabel {
    const char* label;
    const char* video;
};
const std::vector<TVideoLabel>& videoLabelTable();

// Hides the main window, shows the video window on the page (0 videos,
// 1 contact), shows the main window again.
void ShowVideoHelpFm(int page);
void ExecuteVideoHelpFm(int page);

class TVideoHelpFm : public QDialog {
    Q_OBJECT
public:
    explicit TVideoHelpFm(QWidget* parent = nullptr);
    QTabWidget* HelpPager = nullptr;
};
