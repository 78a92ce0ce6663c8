/*
 * Decodes the property's stored photo once, at construction, and points the bundle at it when
 * decoding succeeded.
 */
#include "reports/report_bundle.h"

#include "common/picture/picture_decode.h"
#include "model/property.h"

TReportBundle::TReportBundle(const TProperty* prop) {
    m_bundle.Prop = prop;
    if (prop && !prop->PropImage.isEmpty())
        piDecodePicture(prop->PropImage, m_picture);
    m_bundle.PropImage = m_picture.isNull() ? nullptr : &m_picture;
}
