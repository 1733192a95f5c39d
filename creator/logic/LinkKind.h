// SPDX-License-Identifier: Apache-2.0
#pragma once
// What a Tavo link names, as the file-type labels choose it: a file of the
// provider's own, another content provider, a slideshow or thumbnail set of
// the library, or the setup program that installs the presentation.

namespace tavo::creator {

enum class LinkKind {
  File,       // any other label: the browse offers files
  Provider,   // "Provider,"
  Slideshow,  // "Slideshows,"
  Thumbnail,  // "Thumbnails"
  Setup,      // "TavoSetup.exe"
};

// The kinds whose target is picked from a list (a provider or a library set).
inline bool isPickedLink(LinkKind kind) {
  return kind == LinkKind::Provider || kind == LinkKind::Slideshow || kind == LinkKind::Thumbnail;
}
// The kinds whose target is a library set copied into the provider's folder.
inline bool isLibrarySetLink(LinkKind kind) { return kind == LinkKind::Slideshow || kind == LinkKind::Thumbnail; }

}  // namespace tavo::creator
