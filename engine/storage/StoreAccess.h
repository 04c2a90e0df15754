#pragma once

namespace engine {

// How a store opens its file. ReadOnly is for a data directory that cannot be written: the
// saved game is shown as it stands and nothing is ever written, not even a journal.
enum class StoreAccess { ReadWrite, ReadOnly };

}  // namespace engine
