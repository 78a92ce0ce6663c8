/*
 * Spreads a page over as many pages as its grown content needs. rpLayoutPage copies the items,
 * breaks memo text into lines and lets growAndShift enlarge wrapped memos and push down what lies
 * below them. It then takes the smallest breakPoint, keeps what is above it, carries the rest to
 * the next page with splitMemo cutting memos between lines, and repeats. Only items marked moved
 * can cause a break, so a page on which nothing grew stays one page.
 */
#include "reports/engine/rp_layout.h"

#include "reports/engine/rp_text.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

constexpr double eps = 1e-6;
constexpr int maxInsertedPages = 100000;  // a guard only; every break makes progress

struct Placed {
    RpItem item;
    bool moved = false;  // grew or was shifted by the layout
};

double textHeight(const RpMemo& m) { return 2 * rpMemoGapY + m.lines.size() * rpLineSpacingPx(m.font); }

void layOutLines(RpMemo& m) {
    // The lower bound of 0 covers a memo narrower than its two side gaps.
    if (m.wrap == rpWrap)
        m.lines = rpWrapText(m.font, m.text, std::max(0.0, m.rect.width() - 2 * rpMemoGapX));
    else
        m.lines = rpUnwrappedLines(m.text);
    m.laidOut = true;
}

bool overlapsHorizontally(const QRectF& a, const QRectF& b) {
    // A zero-width item (a vertical line) still occupies its x.
    const double al = a.left(), ar = std::max(a.right(), a.left() + 0.5);
    const double bl = b.left(), br = std::max(b.right(), b.left() + 0.5);
    // The comparison is strict, so neighbours that merely touch, such as 0 to 50 and 50 to 80, do
    // not overlap.
    return std::max(al, bl) < std::min(ar, br);
}

void growAndShift(std::vector<Placed>& items) {
    // Sorting indexes leaves items in its own order, which later becomes the order of the items on
    // the page.
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return items[a].item.rect().top() < items[b].item.rect().top(); });
    for (size_t i : order) {
        if (!items[i].item.isMemo())
            continue;
        RpMemo& m = items[i].item.memo();
        if (m.wrap != rpWrap)
            continue;
        const double growth = textHeight(m) - m.rect.height();
        // Memos grow but do not shrink: one taller than its text keeps its height.
        if (growth <= eps)
            continue;
        const QRectF before = m.rect;
        m.rect.setHeight(m.rect.height() + growth);
        items[i].moved = true;
        for (size_t j = 0; j < items.size(); ++j) {
            if (j == i)
                continue;
            QRectF& r = items[j].item.rect();
            // Items level with the memo's top stay put. Lower ones that share some of its width
            // move by the full growth, even across a gap: with a growth of 20, a top of 130
            // becomes 150.
            if (r.top() > before.top() + eps && overlapsHorizontally(before, r)) {
                r.translate(0, growth);
                items[j].moved = true;
            }
        }
    }
}

// Where the page must break for item p, or +inf when it fits.
double breakPoint(const Placed& p, double limit) {
    const QRectF& r = p.item.rect();
    // An item the layout left alone may reach past the limit without forcing a break.
    if (!p.moved || r.bottom() <= limit + eps)
        return std::numeric_limits<double>::infinity();
    if (p.item.isMemo() && p.item.memo().wrap == rpWrap && r.top() < limit) {
        const RpMemo& m = p.item.memo();
        const double ls = rpLineSpacingPx(m.font);
        // Room is kept for both gaps. Supposing a gap of 2, a line spacing of 16, a top of 800 and
        // a limit of 900, (100 - 4) / 16 gives 6 lines and a break at 800 + 2 + 96 = 898.
        const int fit = ls > 0 ? int((limit - r.top() - 2 * rpMemoGapY + eps) / ls) : 0;
        if (fit >= 1 && fit < m.lines.size())
            return r.top() + rpMemoGapY + fit * ls;
    }
    return r.top();
}

// Splits a wrapped memo that straddles breakY: the lines above stay, the others
// go to the continuation memo placed relative to breakY.
bool splitMemo(Placed& p, double breakY, Placed& rest) {
    if (!p.item.isMemo() || p.item.memo().wrap != rpWrap)
        return false;
    RpMemo& m = p.item.memo();
    const double ls = rpLineSpacingPx(m.font);
    if (ls <= 0)
        return false;
    const int keep = int((breakY - m.rect.top() - rpMemoGapY + eps) / ls);
    // With no full line above the break, or none left below it, the memo is untouched and false
    // tells the caller to move it whole.
    if (keep < 1 || keep >= m.lines.size())
        return false;
    // Both parts keep the full text; only lines says which part prints what, so wrapping them
    // again would repeat text.
    RpMemo cont = m;
    cont.lines = m.lines.mid(keep);
    const double contTop = m.rect.top() + rpMemoGapY + keep * ls - breakY;
    cont.rect = QRectF(m.rect.left(), contTop, m.rect.width(), textHeight(cont));
    m.lines = m.lines.mid(0, keep);
    m.rect.setHeight(textHeight(m));
    // Marked as moved so that a continuation still too long for its page can break again.
    rest = Placed{RpItem(std::move(cont)), true};
    return true;
}

RpPage withItems(const RpPage& shape, const std::vector<Placed>& items) {
    RpPage p = shape;
    p.items.clear();
    p.items.reserve(items.size());
    for (const Placed& x : items)
        p.items.push_back(x.item);
    // This flag makes rpLayoutDocument pass the page through unchanged if it runs again.
    p.laidOut = true;
    return p;
}

}  // namespace

std::vector<RpPage> rpLayoutPage(const RpPage& page) {
    std::vector<Placed> items;
    items.reserve(page.items.size());
    for (const RpItem& it : page.items) {
        Placed p{it, false};
        if (p.item.isMemo())
            layOutLines(p.item.memo());
        items.push_back(std::move(p));
    }
    growAndShift(items);

    std::vector<RpPage> out;
    const double limit = page.printableHeightPx();
    for (int guard = 0; guard < maxInsertedPages; ++guard) {
        double breakY = std::numeric_limits<double>::infinity();
        for (const Placed& p : items)
            breakY = std::min(breakY, breakPoint(p, limit));
        // An unsplittable item already at the top gives a break at 0. Going on would carry it over
        // unchanged to page after page, so the loop ends and it stays where it is.
        if (!(breakY > eps) || breakY == std::numeric_limits<double>::infinity())
            break;
        std::vector<Placed> stay, next;
        for (Placed& p : items) {
            QRectF& r = p.item.rect();
            if (r.top() >= breakY - eps) {
                // Subtracting the same breakY from each carried item keeps their vertical
                // distances.
                r.translate(0, -breakY);
                p.moved = true;
                next.push_back(std::move(p));
                continue;
            }
            if (p.moved && r.bottom() > limit + eps) {
                Placed rest;
                if (splitMemo(p, breakY, rest)) {
                    next.push_back(std::move(rest));
                } else {
                    // A memo beside the one that set the break, whose first line
                    // crosses it: it starts the next page whole.
                    r.moveTop(0);
                    next.push_back(std::move(p));
                    continue;
                }
            }
            stay.push_back(std::move(p));
        }
        out.push_back(withItems(page, stay));
        items = std::move(next);
    }
    // Runs even when no break was found, so the result holds at least one page, also for a page
    // without items.
    out.push_back(withItems(page, items));
    return out;
}

void rpLayoutDocument(RpDocument& doc) {
    std::vector<RpPage> pages;
    pages.reserve(doc.pages.size());
    for (const RpPage& p : doc.pages) {
        if (p.laidOut) {
            pages.push_back(p);
            continue;
        }
        for (RpPage& q : rpLayoutPage(p))
            pages.push_back(std::move(q));
    }
    // Replaces the list after the loop has finished reading it; references to the old pages or
    // their items are invalid from here on.
    doc.pages = std::move(pages);
}
