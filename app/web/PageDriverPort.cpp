/*
 * Lets the web page run text commands on a HeadlessDriver. Until Open has stored the driver, a
 * command returns an error text.
 */
#include <emscripten.h>

#include <sstream>
#include <string>

#include "app/DriverPort.h"
#include "app/HeadlessDriver.h"

namespace {

// Not owned: the driver must outlive the page's last command.
HeadlessDriver* pageDriver = nullptr;
std::string lastOutput;

}  // namespace

// Called by the page (app/web/pre.js). The text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* CritterClinicCommand(const char* line) {
    if (!pageDriver) return "error: the game has not started\n";
    std::ostringstream out;
    std::string error;
    if (!pageDriver->RunCommand(line ? line : "", out, error)) out << "error: " << error << '\n';
    lastOutput = out.str();
    return lastOutput.c_str();
}

void DriverPort::Open(HeadlessDriver& driver) {
    // Stored before the page is told, since onDriverReady may send a command at once.
    pageDriver = &driver;
    EM_ASM({
        if (Module.onDriverReady) Module.onDriverReady();
    });
}
