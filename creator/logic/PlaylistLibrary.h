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
// Only names that resolve inside the channel's folder are taken: a name that
// leads out of it (an absolute path, "..\Other\x.htm") is left out.

#include <string>
#include <vector>

namespace tavo::creator {

// The files and folders (paths relative to the channel folder, as on disk, "/"
// separated) that the channel's playlist names and that exist, each once, in
// the order first named.
std::vector<std::string> playlistBelongings(const std::string& providerFolder);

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
