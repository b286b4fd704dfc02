#pragma once
#include "storage/BackupArchive.h"

// The property-list module, the one part of the program that links libplist: a backup loads it
// the first time one is made or restored.
namespace rv::plistModule {

inline constexpr auto fileName = "rodudovirer-plist.so";
inline constexpr auto packSymbol = "rv_plist_pack";
inline constexpr auto unpackSymbol = "rv_plist_unpack";

} // namespace rv::plistModule

// The binary property list of `entries`, a dictionary from each path to its content, into
// `archive`. False when libplist makes none.
extern "C" Q_DECL_EXPORT bool rv_plist_pack(const rv::BackupArchive::Entries &entries, QByteArray &archive);

// The entries of the binary property list `archive` into `entries`. False when it is not a
// dictionary from text to data. libplist must only be handed a list that PlistGuard passes.
extern "C" Q_DECL_EXPORT bool rv_plist_unpack(const QByteArray &archive, rv::BackupArchive::Entries &entries);
