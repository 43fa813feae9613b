#pragma once
// The phone the readability checks hold the game to: a 6-inch landscape screen of 2400 x 1080
// pixels at about 400 ppi. The 1536 x 1024 design is letterboxed into it (1620 x 1080), so one
// millimetre of glass shows about 15 design pixels.
namespace snack::test {

inline constexpr int kPhoneWidth = 2400, kPhoneHeight = 1080;
inline constexpr double kPhonePixelsPerMm = 400 / 25.4;
inline constexpr double kDesignPixelsPerMm = kPhonePixelsPerMm * 1024 / kPhoneHeight;  // 14.9

// The limits a player's thumb and eyes ask for, in design pixels.
inline constexpr double kMinIconDesignPx = 6 * kDesignPixelsPerMm;    // an order icon: 6 mm across
inline constexpr double kMinTextDesignPx = 2 * kDesignPixelsPerMm;    // a label's font size: 2 mm
inline constexpr double kMinTargetDesignPx = 7 * kDesignPixelsPerMm;  // a touch target: 7 mm (48 dp)
inline constexpr double kMinContrast = 4.5;                           // WCAG AA, small text

}  // namespace snack::test
