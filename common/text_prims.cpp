#include "common/text_prims.h"

bool stBlank(const QString& text) {
    for (QChar c : text) {
        switch (c.unicode()) {
        case 0: case '\n': case '\r': case ' ': case ',': case '.': break;
        default: return false;
        }
    }
    return true;
}

bool stNotBlank(const QString& text) { return !stBlank(text); }
