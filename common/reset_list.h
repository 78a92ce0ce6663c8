#pragma once
// One list of the resets of the program's globals and seams. Each layer
// registers the resets of its own state in the file that defines that state
// (a static `ResetRegistration` beside the globals); the test listener runs the
// whole list before every test.

#include <functional>
#include <string>
#include <utility>
#include <vector>

// When a reset runs: open connections are closed first, then the globals are
// put back, then the seams. Within one stage the resets do not depend on each
// other, so the order in which files register does not matter.
enum class ResetStage { Connections = 0, Globals = 1, Services = 2 };

class ResetList {
public:
    void add(const char* name, std::function<void()> fn, ResetStage stage = ResetStage::Globals);
    // Every reset, stage by stage; within a stage in the order of registration.
    void runAll() const;
    // The names in the order runAll() runs them.
    std::vector<std::string> names() const;

private:
    struct Entry {
        std::string name;
        ResetStage stage;
        std::function<void()> fn;
    };
    std::vector<const Entry*> ordered() const;
    std::vector<Entry> m_entries;
};

// The program's list.
ResetList& programResets();
void registerReset(const char* name, std::function<void()> fn, ResetStage stage = ResetStage::Globals);
void runAllResets();
std::vector<std::string> registeredResetNames();

// Registers at load time: `const ResetRegistration kResets{"name", fn};` at
// namespace scope in the file that defines the globals.
struct ResetRegistration {
    ResetRegistration(const char* name, std::function<void()> fn, ResetStage stage = ResetStage::Globals) {
        registerReset(name, std::move(fn), stage);
    }
};
