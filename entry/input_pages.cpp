#include "entry/input_pages.h"

#include "common/picture/picture_decode.h"
#include "common/reset_list.h"
#include "common/ui/images.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"

#include <QComboBox>
#include <QImage>

namespace {

// The window with a current property; prop is nullptr without one.
TInputPagesWindow windowWithProp() {
    const TInputPagesHost& h = inputPagesHost();
    TInputPagesWindow w = h.window ? h.window() : TInputPagesWindow{};
    if (!w.control || !w.ao)
        w.prop = nullptr;
    return w;
}

template <class T>
T* ctrl(const TInputPagesWindow& w, const QString& name) {
    return qobject_cast<T*>(w.control(name));
}
QComboBox* comboBox(const TInputPagesWindow& w, const QString& name) { return ctrl<QComboBox>(w, name); }

}  // namespace

TInputPagesHost& inputPagesHost() {
    static TInputPagesHost h;
    return h;
}

QString InputPagesBuyerCombo(int layout) { return QStringLiteral("BuyerMtgTypeCombo%1").arg(layout); }

bool InputPagesHaveProperty() { return windowWithProp().prop != nullptr; }

void ShowPropertyPhoto() {
    const TInputPagesWindow fm = windowWithProp();
    auto* image = fm.prop ? ctrl<ImageLabel>(fm, QStringLiteral("PropImage")) : nullptr;
    if (!image)
        return;
    // Stored bytes come from outside (imports, other copies of the database):
    // decoded in memory within the picture limits, anything else is no photo.
    QImage picture;
    if (!fm.prop->PropImage.isEmpty() && !piDecodePicture(fm.prop->PropImage, picture))
        picture = QImage();
    if (imBitmapIsEmpty(&picture))
        imClearImage(image);
    else
        image->setBitmap(picture);
    // The panel's layout places the image; it paints the picture fitted, in
    // its proportions (imFitImageInPanel).
    if (inputPagesHost().fitPropertyPhoto)
        inputPagesHost().fitPropertyPhoto();
}

void ShowQuickMtgType() {
    const TInputPagesWindow fm = windowWithProp();
    QComboBox* combo = fm.prop ? comboBox(fm, QStringLiteral("QuickMtgTypeComboBox")) : nullptr;
    if (!combo)
        return;
    switch (GetMtgTypeFromDR(1, fm.prop->DR)) {
    case TcfMtgType::FixedFullyAmortized: combo->setCurrentIndex(0); break;
    case TcfMtgType::FixedInterestOnly: combo->setCurrentIndex(1); break;
    default: combo->setCurrentIndex(2); break;
    }
}

namespace {
const ResetRegistration kResets{"inputPagesHost", [] { inputPagesHost() = TInputPagesHost{}; }, ResetStage::Services};
}  // namespace
