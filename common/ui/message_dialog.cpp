#include "common/ui/message_dialog.h"

#include "common/messages.h"
#include "common/program_records.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"
#include "common/ui/gradient_panel.h"
#include "common/ui/text_measure.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

#include <cmath>

namespace {

int floorInt(double v) { return int(std::trunc(v)); }
int ceilInt(double v) { return int(std::ceil(v)); }

QStyle::StandardPixmap iconPixmapOf(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Warning: return QStyle::SP_MessageBoxWarning;
    case MsgIcon::Error: return QStyle::SP_MessageBoxCritical;
    case MsgIcon::Information: return QStyle::SP_MessageBoxInformation;
    case MsgIcon::Confirmation: return QStyle::SP_MessageBoxQuestion;
    case MsgIcon::Custom: break;
    }
    return QStyle::SP_CustomBase;
}

}  // namespace

DialogMacFm::DialogMacFm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DialogMacFm"));
    // A title bar without buttons: the user answers with a button (or Escape).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(fmArialFont(13));

    bgPanel = new GradientPanel(QColor(0xD8, 0xEC, 0xF3), QColor(0x76, 0xC2, 0xD6), this);
    bgPanel->setObjectName(QStringLiteral("bgPanel"));

    Image = new QLabel(bgPanel);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setGeometry(15, 15, 32, 32);

    MsgLbl = new QLabel(bgPanel);
    MsgLbl->setObjectName(QStringLiteral("MsgLbl"));
    MsgLbl->setTextFormat(Qt::PlainText);
    MsgLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MsgLbl->setWordWrap(false);
    MsgLbl->setFont(fmArialFont(13));

    for (int i = 0; i < dmMaxButtons; ++i) {
        auto* b = new QPushButton(bgPanel);
        b->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        b->setFont(fmArialFont(13));
        b->setAutoDefault(true);  // Return presses the focused button (the dialog has no edits)
        b->hide();
        const int result = i + 1;
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        Buttons[i] = b;
    }
}

void DialogMacFm::setRequest(const MessageRequest& r) {
    FFormCaption = r.caption;
    FMsg = r.text;
    FDlgType = r.icon;
    FBtnNameSL.clear();
    for (const QString& c : r.buttons)
        FBtnNameSL.add(c);
    FCancelBtnNum = r.cancelButton;
    FBeep = r.beep;
}

void DialogMacFm::layOut() {
    setWindowTitle(FFormCaption);
    MsgSL.clear();
    for (const QString& line : dmMeasureLines(FMsg))
        MsgSL.add(line);
    MsgLbl->setText(dmDisplayText(dmLabelText(FMsg)));

    const QFont labelFont = MsgLbl->font();
    DialogMacMetrics m;
    m.widestLine = slMaxTextWidth(MsgSL, labelFont);
    m.lineCount = MsgSL.count();
    m.lineHeight = QFontMetricsF(labelFont).height();
    m.aHeight = fmGetCanvasTextHeight(font());
    const QFontMetricsF buttonMetrics(Buttons[0]->font());
    for (int i = 0; i < FBtnNameSL.count(); ++i)
        m.captionWidths << buttonMetrics.horizontalAdvance(dmDisplayText(FBtnNameSL[i]));
    m_layout = dmComputeLayout(m);
    if (m_layout.tooManyButtons)
        viErrorMsg(dmTooManyButtonsText(FBtnNameSL.count()));

    MsgLbl->setGeometry(m_layout.labelLeft, m_layout.labelTop, ceilInt(m_layout.labelWidth),
                        ceilInt(m_layout.labelHeight));

    Image->setGeometry(m_layout.iconLeft, m_layout.iconTop, m_layout.iconSize, m_layout.iconSize);
    if (FDlgType == MsgIcon::Custom) {
        Image->clear();
    } else {
        const QIcon icon = style()->standardIcon(iconPixmapOf(FDlgType), nullptr, this);
        Image->setPixmap(icon.pixmap(m_layout.iconSize, m_layout.iconSize));
    }

    m_buttonCount = int(m_layout.buttonTops.size());
    for (int i = 0; i < dmMaxButtons; ++i) {
        QPushButton* b = Buttons[i];
        if (i < m_buttonCount) {
            b->setText(FBtnNameSL[i]);
            b->setGeometry(m_layout.buttonLeft, floorInt(m_layout.buttonTops[i]), ceilInt(m_layout.buttonWidth),
                           m_layout.buttonHeight);
            b->show();
        } else {
            b->hide();
        }
    }

    FCalculatedWidth = m_layout.width;
    FCalculatedHeight = m_layout.height;
    // Centred on the main window, inside the screen there.
    fmPlaceDialogOnMainCenter(this, QSize(FCalculatedWidth, FCalculatedHeight), true);
    bgPanel->setGeometry(0, 0, FCalculatedWidth, FCalculatedHeight);
}

void DialogMacFm::showEvent(QShowEvent* event) {
    if (!FFormShown) {
        FFormShown = true;
        layOut();
        if (m_buttonCount > 0)
            Buttons[0]->setFocus();
        if (FBeep)
            libBeep();
    }
    QDialog::showEvent(event);
}

void DialogMacFm::reject() {
    if (FCancelBtnNum >= 1 && FCancelBtnNum <= m_buttonCount)
        done(FCancelBtnNum);
}

int qtShowDialogMac(const MessageRequest& request) {
    DialogMacFm dlg;
    dlg.setRequest(request);
    return dlg.exec();
}
