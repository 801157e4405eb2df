#pragma once
// The client-wide statics as text, one "Class::member value" line each, folder by folder: scalars
// and texts as they are, containers by size, pointers, handles and callbacks as set or none.
// Written apart from the folders' resets (src/*/*Statics.cpp), so that two snapshots taken after
// ResetClient differ where a reset forgets a static that a run changed. Secrets show their
// length only.
#include <string>

namespace testsupport {

std::string DescribeClientStatics();

} // namespace testsupport
