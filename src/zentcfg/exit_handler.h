// zentcfg's exit handler: the error report after a fatal error, then the
// closing banner, and back to the start directory.
#pragma once

namespace zent::cfg {

// Links ConfigExitHandler in front of the exit procedures already installed.
void InstallConfigExitHandler();

// The closing banner's lines.
constexpr char kBannerTitle[] = "ZENTCFG 1.0";
constexpr char kBannerSubtitle[] = "Configuration Program for ZENT  ";
constexpr char kBannerSaved[] = "New Configuration saved.....";
constexpr char kBannerUnchanged[] = "No Changes.....";

}  // namespace zent::cfg
