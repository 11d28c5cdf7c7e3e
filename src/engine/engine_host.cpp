/** @file The host that shows nothing, and the game's way to its host. */
#include "engine/engine_host.h"

#include "data/game/game_xml.h"

TEngineHost& NullEngineHost()
{
    static TEngineHost host;
    return host;
}

TEngineHost& TGameXml::Host() const { return host ? *host : NullEngineHost(); }
