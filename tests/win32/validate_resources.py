#!/usr/bin/python3
"""validate_resources.py <lumvex.exe> <version>: the program's manifest and version information,
as Windows reads them from its resources."""
import sys
import xml.etree.ElementTree as ElementTree

import pefile

RT_MANIFEST = 24
SUPPORTED_OS = {
    "Windows 7": "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "Windows 8": "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
    "Windows 8.1": "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "Windows 10 and 11": "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
}
failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)


def resource(pe, type_id, name_id):
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id != type_id:
            continue
        for name in kind.directory.entries:
            if name.id == name_id:
                entry = name.directory.entries[0].data.struct
                return pe.get_data(entry.OffsetToData, entry.Size)
    return None


def local(tag):
    return tag.rsplit("}", 1)[-1]


def check_manifest(pe):
    # ID 1: the manifest the loader applies to the process.
    data = resource(pe, RT_MANIFEST, 1)
    expect(data is not None, "no manifest with ID 1")
    if data is None:
        return
    root = ElementTree.fromstring(data)
    texts = {local(element.tag): (element.text or "").strip() for element in root.iter()}
    expect("PerMonitorV2" in texts.get("dpiAwareness", ""), "dpiAwareness lacks PerMonitorV2")
    expect(texts.get("dpiAware") == "true/pm", "dpiAware is not true/pm")
    controls = [element.attrib for element in root.iter() if local(element.tag) == "assemblyIdentity"
                and element.attrib.get("name") == "Microsoft.Windows.Common-Controls"]
    expect(controls and controls[0].get("version") == "6.0.0.0", "no Common Controls 6")
    supported = {element.attrib.get("Id") for element in root.iter()
                 if local(element.tag) == "supportedOS"}
    for system, identifier in SUPPORTED_OS.items():
        expect(identifier in supported, f"supportedOS lacks {system}")


def check_version(pe, version):
    expect(hasattr(pe, "VS_FIXEDFILEINFO"), "no version information")
    if not hasattr(pe, "VS_FIXEDFILEINFO"):
        return
    numbers = [int(part) for part in version.split(".")] + [0]
    fixed = pe.VS_FIXEDFILEINFO[0]
    for field in ("FileVersion", "ProductVersion"):
        most, least = getattr(fixed, field + "MS"), getattr(fixed, field + "LS")
        shown = [most >> 16, most & 0xFFFF, least >> 16, least & 0xFFFF]
        expect(shown == numbers[:4], f"fixed {field} is {shown}")
    strings = {}
    for info in pe.FileInfo[0]:
        for table in getattr(info, "StringTable", []):
            strings.update({key.decode(): value.decode() for key, value in table.entries.items()})
    wanted = {"ProductName": "lumvex", "OriginalFilename": "lumvex.exe",
              "ProductVersion": version, "FileVersion": version + ".0"}
    for key, value in wanted.items():
        expect(strings.get(key) == value, f"{key} is {strings.get(key)!r}, not {value!r}")
    expect(strings.get("FileDescription"), "no FileDescription")


def main():
    pe = pefile.PE(sys.argv[1])
    check_manifest(pe)
    check_version(pe, sys.argv[2])
    for failure in failures:
        print("FAIL:", failure)
    if failures:
        sys.exit(1)
    print("PASS")


main()
