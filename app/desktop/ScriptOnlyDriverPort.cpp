/*
 * Gives DriverPort::Open an empty body, so opening the port leaves the driver untouched.
 */
#include "app/DriverPort.h"

void DriverPort::Open(HeadlessDriver&) {}
