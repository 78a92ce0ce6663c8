/*
 * Keeps named reset routines in the order they were added and runs them sorted by stage. ordered()
 * alone decides the order, so names() lists exactly what runAll() runs.
 */
#include "common/reset_list.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

void ResetList::add(const char* name, std::function<void()> fn, ResetStage stage) {
    const std::string n = name ? name : "";
    if (n.empty() || !fn)
        throw std::invalid_argument("a reset needs a name and a routine");
    if (std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.name == n; }))
        throw std::invalid_argument("reset registered twice: " + n);
    m_entries.push_back(Entry{n, stage, std::move(fn)});
}

// The pointers lead into m_entries and hold only until the next add(), so a reset routine must not
// register another reset.
std::vector<const ResetList::Entry*> ResetList::ordered() const {
    std::vector<const Entry*> v;
    v.reserve(m_entries.size());
    for (const Entry& e : m_entries)
        v.push_back(&e);
    std::stable_sort(v.begin(), v.end(), [](const Entry* a, const Entry* b) { return a->stage < b->stage; });
    return v;
}

void ResetList::runAll() const {
    for (const Entry* e : ordered())
        e->fn();
}

std::vector<std::string> ResetList::names() const {
    std::vector<std::string> v;
    for (const Entry* e : ordered())
        v.push_back(e->name);
    return v;
}

ResetList& programResets() {
    // Built on the first call, so static registrations in other files work whichever file is
    // initialised first.
    static ResetList list;
    return list;
}

void registerReset(const char* name, std::function<void()> fn, ResetStage stage) {
    programResets().add(name, std::move(fn), stage);
}

void runAllResets() { programResets().runAll(); }

std::vector<std::string> registeredResetNames() { return programResets().names(); }
