/** @file Web pages in the desktop's browser. */
#pragma once

#include <memory>
#include <string>

/** Opens addresses; the user interface uses the desktop's URL handler, tests install a recorder. */
class TWebOpener {
public:
    virtual ~TWebOpener() = default;
    /** True when the desktop accepted the address. */
    virtual bool Open(const std::string& address) = 0;
};

TWebOpener& WebOpener();
/** Installs an opener (null restores the desktop's) and returns the previous one. */
std::unique_ptr<TWebOpener> SetWebOpener(std::unique_ptr<TWebOpener> opener);
