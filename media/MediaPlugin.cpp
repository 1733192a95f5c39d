// SPDX-License-Identifier: Apache-2.0
// The plugin's root object: makes media engines and sound players for the player.

#include <QObject>

#include "media/QtMediaEngine.h"

namespace tavo::media {

class MediaPlugin : public QObject, public QtMediaFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID TavoMediaFactory_iid)
  Q_INTERFACES(tavo::media::MediaFactory)
};

}  // namespace tavo::media

#include "MediaPlugin.moc"
