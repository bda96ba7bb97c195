#pragma once

class Navigator;

// The program's window at its size (1280 × 720, shown offscreen), with a page stack holding a first page, as
// the dashboard is; made on first use and kept for the run.
Navigator *benchShopWindow();
// Takes the page on top off the stack and deletes it at once, so that a run measures only its own pages.
void takePageOff(Navigator *navigator);
