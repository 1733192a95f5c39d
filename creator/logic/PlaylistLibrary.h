// SPDX-License-Identifier: Apache-2.0
#pragma once
// The library of saved playlists ("Custom/Playlist/<name>/"). A saved playlist
// is a folder holding a "Playlist.ini" with the channel's [Playlist] and
// [Playlist Options] sections and every file and folder its items name, at the
// same place relative to the folder as in the channel: the item files (a web
// page with its "_files" folder), the slideshow and thumbnail set folders, each
// item's synchronized text file and the pictures, pages and hotlinks its lines
// name. Choosing the saved playlist for a channel copies all of it into the
// channel's folder, so the playlist plays there as it did where it was saved.
//
// Names that resolve inside the channel's folder are taken as they are. A
// name that leads into another channel of the same presentation
// ("..\B\menu.htm", which the player plays) is taken too: its file goes into
// the saved playlist's folder "Other Channels" at its place in the
// presentation ("Other Channels/B/menu.htm"), and the saved playlist names it
// there, so it plays in whichever channel the playlist is chosen for. A name
// that leads out of the presentation, an absolute path or a symbolic link is
// left out, and the saved playlist keeps it as written.

#include <string>
#include <vector>

namespace tavo::creator {

// A file or folder the channel's playlist names, and where Save As puts it.
struct PlaylistBelonging {
  std::string source;  // full path: in the channel's folder or in another channel's
  std::string saved;   // path inside the saved playlist, "/" separated; as on disk for the channel's own
  bool operator==(const PlaylistBelonging&) const = default;
};

// The files and folders that the channel's playlist names and that exist, each
// once, in the order first named.
std::vector<PlaylistBelonging> playlistBelongings(const std::string& providerFolder);

// Save As: the channel's playlist into `savedFolder` (the library folder of the
// chosen name). An existing saved playlist of that name is replaced whole; the
// new one is built beside it first, so a failure leaves the old one as it was.
// False, with the reason, when a file cannot be written.
bool savePlaylistToLibrary(const std::string& providerFolder, const std::string& savedFolder,
                           std::string* error = nullptr);

// Choosing a saved playlist: every file and folder of `savedFolder` (symbolic
// links left out) is copied into the channel folder, replacing files of the
// same name; its "Playlist.ini" becomes the channel's. A saved playlist without
// one leaves the channel without a playlist file. False, with the reason, when
// something cannot be copied.
bool restorePlaylistFromLibrary(const std::string& savedFolder, const std::string& providerFolder,
                                std::string* error = nullptr);

}  // namespace tavo::creator
