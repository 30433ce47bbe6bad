#include "installer/SystemSpooler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "framework/GbkText.h"
#include "framework/SystemCodePage.h"

namespace {

// Calls an enumeration twice: for the size it needs, then to fill a buffer of that size.
template <typename Enumerate>
bool EnumerateInto(std::vector<BYTE>& buffer, DWORD* count, Enumerate enumerate) {
  DWORD needed = 0;
  *count = 0;
  enumerate(nullptr, 0, &needed, count);
  buffer.assign(needed ? needed : 1, 0);
  return enumerate(buffer.data(), static_cast<DWORD>(buffer.size()), &needed, count) != FALSE;
}

// Names (printers, drivers, ports) are GBK; paths and file names are in the system's code page,
// through which the files were copied. Null stays null.
std::wstring WideName(LPCSTR name) { return name ? CGbkText::ToWide(name) : std::wstring(); }
std::wstring WidePath(LPCSTR path) { return path ? AfxWideFromSystem(path) : std::wstring(); }
LPWSTR Field(std::wstring& text, LPCSTR source) { return source ? &text[0] : nullptr; }

// A list of file names each ended by a zero, the list by an empty name, in wide form.
std::vector<wchar_t> WideFileList(LPCSTR list) {
  std::vector<wchar_t> wide;
  for (LPCSTR name = list; name && *name; name += std::strlen(name) + 1) {
    const std::wstring file = AfxWideFromSystem(name);
    wide.insert(wide.end(), file.begin(), file.end());
    wide.push_back(L'\0');
  }
  wide.resize(wide.size() + (wide.empty() ? 2 : 1), L'\0');
  return wide;
}

// A name field of an 8-bit device mode (GBK, ended by a zero or by the field) in the wide field.
template <size_t bytes>
void WidenField(const BYTE (&field)[bytes], WCHAR (&wide)[bytes]) {
  const char* text = reinterpret_cast<const char*>(field);
  const std::wstring name = CGbkText::ToWide(std::string(text, strnlen(text, bytes)).c_str());
  const size_t length = std::min(name.size(), bytes - 1);
  std::copy(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(length), wide);
  wide[length] = L'\0';
}

// The wide device mode of an 8-bit one: its names widened, the fields between and after them as
// they are (both forms lay them out alike).
static_assert(offsetof(DEVMODEA, dmFormName) - offsetof(DEVMODEA, dmSpecVersion) ==
                  offsetof(DEVMODEW, dmFormName) - offsetof(DEVMODEW, dmSpecVersion),
              "the fields between the names are laid out alike");
static_assert(sizeof(DEVMODEA) - offsetof(DEVMODEA, dmLogPixels) ==
                  sizeof(DEVMODEW) - offsetof(DEVMODEW, dmLogPixels),
              "the fields after the form name are laid out alike");
DEVMODEW WideDevMode(const DEVMODEA& mode) {
  DEVMODEW wide;
  std::memset(&wide, 0, sizeof wide);
  WidenField(mode.dmDeviceName, wide.dmDeviceName);
  std::memcpy(&wide.dmSpecVersion, &mode.dmSpecVersion,
              offsetof(DEVMODEA, dmFormName) - offsetof(DEVMODEA, dmSpecVersion));
  WidenField(mode.dmFormName, wide.dmFormName);
  std::memcpy(&wide.dmLogPixels, &mode.dmLogPixels,
              sizeof(DEVMODEA) - offsetof(DEVMODEA, dmLogPixels));
  wide.dmSize = sizeof wide;
  wide.dmDriverExtra = 0;
  return wide;
}

}  // namespace

bool CSystemSpooler::GetDriverDirectory(CString* folder) {
  char path[MAX_PATH] = {};
  DWORD needed = 0;
  if (!GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(path), sizeof path,
                                  &needed))
    return false;
  path[sizeof path - 1] = '\0';
  *folder = path;
  folder->TrimRight('\\');
  if (folder->IsEmpty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  return true;
}

void CSystemSpooler::ListPorts(CStringArray& ports) {
  ports.RemoveAll();
  std::vector<BYTE> buffer;
  DWORD count = 0;
  if (!EnumerateInto(buffer, &count, [](LPBYTE data, DWORD size, LPDWORD needed, LPDWORD n) {
        return EnumPortsW(nullptr, 1, data, size, needed, n);
      }))
    return;
  const PORT_INFO_1W* info = reinterpret_cast<const PORT_INFO_1W*>(buffer.data());
  for (DWORD i = 0; i < count; ++i)
    if (info[i].pName && *info[i].pName) ports.Add(CGbkText::Lossy(info[i].pName));
}

bool CSystemSpooler::DriverExists(LPCSTR name) {
  std::vector<BYTE> buffer;
  DWORD count = 0;
  if (!EnumerateInto(buffer, &count, [](LPBYTE data, DWORD size, LPDWORD needed, LPDWORD n) {
        return EnumPrinterDriversW(nullptr, nullptr, 1, data, size, needed, n);
      }))
    return false;
  const DRIVER_INFO_1W* info = reinterpret_cast<const DRIVER_INFO_1W*>(buffer.data());
  for (DWORD i = 0; i < count; ++i)
    if (info[i].pName && CGbkText::Lossy(info[i].pName).CompareNoCase(name) == 0) return true;
  return false;
}

bool CSystemSpooler::PrinterExists(LPCSTR name) {
  HANDLE printer = nullptr;
  std::wstring wide = WideName(name);
  if (!OpenPrinterW(&wide[0], &printer, nullptr)) return false;
  ClosePrinter(printer);
  return true;
}

bool CSystemSpooler::AddDriver(DRIVER_INFO_3A* driver) {
  std::wstring name = WideName(driver->pName), environment = WidePath(driver->pEnvironment),
               path = WidePath(driver->pDriverPath), data = WidePath(driver->pDataFile),
               config = WidePath(driver->pConfigFile), help = WidePath(driver->pHelpFile),
               monitor = WideName(driver->pMonitorName),
               dataType = WideName(driver->pDefaultDataType);
  std::vector<wchar_t> files = WideFileList(driver->pDependentFiles);
  DRIVER_INFO_3W wide = {};
  wide.cVersion = driver->cVersion;
  wide.pName = Field(name, driver->pName);
  wide.pEnvironment = Field(environment, driver->pEnvironment);
  wide.pDriverPath = Field(path, driver->pDriverPath);
  wide.pDataFile = Field(data, driver->pDataFile);
  wide.pConfigFile = Field(config, driver->pConfigFile);
  wide.pHelpFile = Field(help, driver->pHelpFile);
  wide.pDependentFiles = driver->pDependentFiles ? files.data() : nullptr;
  wide.pMonitorName = Field(monitor, driver->pMonitorName);
  wide.pDefaultDataType = Field(dataType, driver->pDefaultDataType);
  return AddPrinterDriverExW(nullptr, 3, reinterpret_cast<LPBYTE>(&wide), APD_COPY_ALL_FILES) !=
         FALSE;
}

// The fields the installer fills; a printer of ours has no share, comment, location, separator
// page or parameters.
bool CSystemSpooler::AddPrinterQueue(PRINTER_INFO_2A* printer) {
  std::wstring name = WideName(printer->pPrinterName), driver = WideName(printer->pDriverName),
               port = WideName(printer->pPortName), processor = WideName(printer->pPrintProcessor),
               dataType = WideName(printer->pDatatype);
  DEVMODEW mode = printer->pDevMode ? WideDevMode(*printer->pDevMode) : DEVMODEW();
  PRINTER_INFO_2W wide = {};
  wide.pPrinterName = Field(name, printer->pPrinterName);
  wide.pDriverName = Field(driver, printer->pDriverName);
  wide.pPortName = Field(port, printer->pPortName);
  wide.pPrintProcessor = Field(processor, printer->pPrintProcessor);
  wide.pDatatype = Field(dataType, printer->pDatatype);
  wide.pDevMode = printer->pDevMode ? &mode : nullptr;
  wide.Attributes = printer->Attributes;
  wide.Priority = printer->Priority;
  wide.DefaultPriority = printer->DefaultPriority;
  wide.StartTime = printer->StartTime;
  wide.UntilTime = printer->UntilTime;
  HANDLE handle = ::AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&wide));
  if (!handle) return false;
  ClosePrinter(handle);
  return true;
}

bool CSystemSpooler::DeleteDriver(LPCSTR name) {
  std::wstring wide = WideName(name);
  return DeletePrinterDriverW(nullptr, nullptr, &wide[0]) != FALSE;
}
