#pragma once

// Components with two layouts pick them by the height of their owner: the
// desktop layout from the editor's own height of 488 pixels on, the compact
// one below.
namespace LayoutChoice
{
inline constexpr int desktopMinimumHeight = 488;

inline bool isDesktop (int ownerHeight) noexcept { return ownerHeight >= desktopMinimumHeight; }
} // namespace LayoutChoice
