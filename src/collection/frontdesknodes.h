#pragma once
// Item data roles of the cashier's payer tree nodes: the node's key and its tag.
#include <Qt>

namespace collection::desknodes {

inline constexpr int kKeyRole = Qt::UserRole + 1;
inline constexpr int kTagRole = Qt::UserRole + 2;

} // namespace collection::desknodes
