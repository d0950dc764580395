#include "filelist/entry_names.h"

#include "filelist/directory_listing.h"
#include "filelist/entry_list.h"
#include "platform/dos/dos.h"

namespace zent::filelist {

std::string EntryDosName(int position) {
  std::string name(EntryName(position));
  if (name.size() >= 3 && name.front() == kDirectoryMarker) name = name.substr(2, name.size() - 3);
  return name;
}

std::string EntryHostName(int position) {
  // The list's directory prefix leads to the directory the entry was found in.
  return platform::HostNameOf(CurrentListSettings().dirPrefix.str() + EntryDosName(position));
}

}  // namespace zent::filelist
