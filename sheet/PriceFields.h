#pragma once

namespace precifix {

// The sheet's price slots: the four term prices and the two counter prices.
inline constexpr const char* kPriceSlots[] = {"VlCalculado1", "VlCalculado2", "VlCalculado3",
                                              "VlCalculado4", "VlBalcao5",    "VlBalcao6"};

// Beside the slots: the product's current prices, the head store's and the
// out-of-state ones.
inline constexpr const char* kCurrentPrices[] = {"vlAtual1", "vlAtual2", "vlAtual3",
                                                 "vlAtual4", "VlAtual5", "VlAtual6"};
inline constexpr const char* kHeadStorePrices[] = {"vlValdor1", "vlValdor2", "vlValdor3",
                                                   "vlValdor4", "VlValdor5", "VlValdor6"};
inline constexpr const char* kOutOfStatePrices[] = {"vlrFora1", "vlrFora2", "vlrFora3", "vlrFora4"};

}  // namespace precifix
