#pragma once

namespace precifix {

// The footer's last-arrival captions and the stock cell (emptied on reset).
inline constexpr const char* kArrivalCells[] = {"Label12", "Label13", "LblUltimaChegada", "Label17",
                                                "Label15"};

// Every quantity and value cell of the footer grid, the three margin cells
// and the transfer row (all "0" on reset).
inline constexpr const char* kFooterGridCells[] = {
    "Label32", "Label33", "Label34", "Label35", "Label36", "Label37", "Label53", "Label73",
    "Label74", "Label75", "Label77", "Label78", "Label80", "Label83", "Label28", "Label38",
    "Label39", "Label40", "Label41", "Label42", "Label43", "Label45", "Label46", "Label47",
    "Label49", "Label50", "Label51", "Label55", "Label54", "Label52", "Label4",  "Label5",
    "Label10", "Label16", "Label18", "Label20", "Label24"};

}  // namespace precifix
