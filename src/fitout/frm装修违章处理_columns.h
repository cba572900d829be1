#pragma once
// The violation screen's list: its columns (the id hidden, carried as row data as
// well). The list reads a row's violation by the id in its row data.

namespace fitout::fitoutview {

constexpr int kPx = 15; // twips to a pixel

enum ListCol { kVNo, kVFound, kVNature, kVSituation, kVOnSite, kVHandling, kVId, kListCols };

// The nature list: one column, one row per nature, no heading.
enum NatureCol { kNatureText, kNatureCols };

} // namespace fitout::fitoutview
