// SPDX-License-Identifier: GPL-3.0-or-later
// What a replaced file keeps besides its bytes, owner and mode: its extended attributes,
// its access control list among them. For the safe write only.
#pragma once

#include <sys/types.h>

namespace fiches {

/// Copies the extended attributes of the open file `ancien` to the open file `nouveau`,
/// as far as the process may read and set them: the ACL (system.posix_acl_access), user.*,
/// and trusted.* or security.* where the process may set them; never security.capability,
/// which a write to the file clears. An ACL that `nouveau` took from its folder's default
/// ACL goes when `ancien` has none. Returns the permission bits to give `nouveau`: `mode`
/// (the old file's), or, when the old file's ACL could not be given to it, `mode` with
/// the group's bits narrowed to what that ACL gave the file's group, so that nobody gains
/// a right: the named users and groups of the ACL lose theirs.
mode_t copier_attributs(int ancien, int nouveau, mode_t mode);

}  // namespace fiches
