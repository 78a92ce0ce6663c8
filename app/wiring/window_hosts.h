#pragma once
// The hosts through which the pages reach the one main window: the page
// dispatch (analysis/pages/page_dispatch.h) and the input pages
// (entry/input_pages.h). Each entry looks the window up when it runs
// (cfTabFm()), so the hosts hold no window of their own and stay valid across
// windows: without a window the pages do nothing.

// Installs the hosts; the main window's constructor calls it (once is
// enough, again is harmless).
void InstallWindowHosts();
