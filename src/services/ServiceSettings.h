#pragma once
// Fixed values the ad and social services share: the game's own package and the texts and
// addresses it shows to others.
#include <string>

namespace services {

// The game's package identifier, as the launch hook hands it to the house-ads client.
inline constexpr const char* kAppPackage = "com.bexrun.ferrano.tidewit";

// The store's web page for an app, by package identifier. The package is percent-encoded, so a
// package name from outside input cannot change the address's shape.
std::string storePageForPackage(const std::string& package);

// Percent-encodes everything but the unreserved characters (A-Z a-z 0-9 - . _ ~).
std::string percentEncode(const std::string& value);

// A reverse-domain package name: two or more dot-separated segments, each a letter followed by
// letters, digits or underscores; 255 characters at most.
bool isValidPackageName(const std::string& package);

// True for an absolute http:// or https:// address with a host.
bool isHttpUrl(const std::string& url);

// The share dialog's text and picture, and the invitation title and text.
inline constexpr const char* kShareText = "Can you solve them all? Tidewit: river crossings, logic and block puzzles.";
inline constexpr const char* kShareImage = "https://tidewit.example/share/tidewit-share.png";
inline constexpr const char* kInviteTitle = "Play Tidewit with me";
inline constexpr const char* kInviteText = "Try the puzzles of Tidewit and see how far you get.";

}  // namespace services
