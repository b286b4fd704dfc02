#pragma once

namespace rv {

// What a decoder made of a stored list: the records it could read, and whether that was every
// one of them. A file read only in part is kept as a copy before the store writes over it.
template <typename T>
struct RecordsRead
{
    T value;
    bool whole = true;
};

} // namespace rv
