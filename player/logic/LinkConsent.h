// SPDX-License-Identifier: Apache-2.0
#pragma once
// What a presentation names is data until the viewer says otherwise. These are
// the rules of the player's one consent gate: which hand-offs to the system go
// ahead at once, which ask the viewer first, and which never happen.
//
//   - starting a program (a ".exe" link, an "exec:" link): always asks;
//   - an address: "http", "https", "mailto" and the "www." form open at once;
//     "javascript" and "data" are never handed on; every other scheme asks;
//   - a file handed to the desktop's opener: opens at once only when it is
//     plainly data (pictures, PDF, office documents, text, media, web pages)
//     both by its name and by its content, and is not marked executable;
//     anything else (executables, scripts, ".desktop" launchers, AppImages,
//     Java archives, Windows programs, unknown types, folders) asks.
//
// A file is judged as what it really is: symbolic links resolved, the
// executable mode bit read from the file they lead to. Plain C++; the content
// types come from the system's MIME database through the platform layer.

#include <string>
#include <string_view>

namespace tavo::player::consent {

enum class Verdict {
  OpenAtOnce,  // nothing to ask
  Ask,         // the viewer says yes or no first
  Never,       // not handed on whatever the answer
};

// What is known about a file the player would hand on.
struct FileFacts {
  std::string path;            // the file itself, symbolic links resolved
  bool exists = false;
  bool regularFile = false;    // not a folder, a device, a socket
  bool executableBit = false;  // any of the three executable mode bits
  std::string typeByName;      // MIME type from the name alone ("" when unknown)
  std::string typeByContent;   // MIME type from the content alone ("" when unknown)
};

// The path with symbolic links resolved, whether it exists, its kind and its
// executable bit. The two types are left empty for the caller to fill.
FileFacts examineFile(const std::string& path);

// The scheme of an address in lower case ("smb" for "SMB://host"); "http" for
// the "www." form; empty when the text has no scheme.
std::string addressScheme(std::string_view address);

// True for the types the rules count as plainly data.
bool isPlainDataType(std::string_view mimeType);

Verdict addressVerdict(std::string_view address);
Verdict fileVerdict(const FileFacts& file);
// Starting a program always asks.
inline Verdict programVerdict() { return Verdict::Ask; }

// What "Always allow for this presentation" remembers for an address: its
// scheme followed by ":" ("smb:"). For programs and files it is their full
// path, symbolic links resolved.
std::string addressPermission(std::string_view address);

}  // namespace tavo::player::consent
