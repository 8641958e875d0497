#pragma once
// The parameter dialog's "截图保存": where the picture goes and what the
// operator is told. The picture itself is the front end's (a JPEG, so the
// ".jpg" name never holds another format).
#include <ctime>
#include <optional>
#include <string>

namespace brontel {

// The XDG desktop directory (XDG_DESKTOP_DIR in user-dirs.dirs under
// `configHome`, "$HOME/Desktop" when not set there) when it exists, else the
// home directory. `configHome` empty: `home` + "/.config". Trailing '/'.
std::string CaptureDirectory(const std::string& home, const std::string& configHome);

// "Para2024-03-05 14h07m09s.jpg" or "参数2024年03月05日14时07分09秒.jpg".
std::string CaptureFileName(const std::tm& local, int language);

std::string CaptureSavedText(const std::string& path, int language);
inline constexpr char kCaptureSavedCaption[] = "Note";
inline constexpr char kCaptureFailedText[] = "Create File Error!";
inline constexpr char kCaptureFailedCaption[] = "提示";

} // namespace brontel
