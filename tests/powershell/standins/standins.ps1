# Windows' cmdlets, registry, programs and COM objects, as far as the
# program's scripts use them, answering from the scenario that
# TARNEL_SCENARIO names (scenarios/<name>.ps1 returns its data). Loaded before
# each script. TARNEL_PS_EDITION 5.1 (the default) plays Windows PowerShell
# 5.1: the console in an OEM code page until the script changes it, CIM
# enumerations as enumeration values, and ConvertTo-Json's 5.1 form; 7 gives
# the enumerations as their names.

enum TarnelMediaType { Unspecified = 0; HDD = 3; SSD = 4; SCM = 5 }
enum TarnelHealthStatus { Healthy = 0; Warning = 1; Unhealthy = 2; Unknown = 5 }
enum TarnelBusType { Unknown = 0; SCSI = 1; ATAPI = 2; ATA = 3; USB = 7; RAID = 8; SAS = 10; SATA = 11; SD = 12; NVMe = 17 }
enum TarnelGpoBoolean { False = 0; True = 1; NotConfigured = 2 }

$__tarnel = @{
  Edition = if ($env:TARNEL_PS_EDITION) { $env:TARNEL_PS_EDITION } else { '5.1' }
  Data = & (Join-Path $PSScriptRoot "scenarios/$($env:TARNEL_SCENARIO).ps1")
}
if ($__tarnel.Edition -eq '5.1') {
  [Console]::OutputEncoding = [System.Text.Encoding]::GetEncoding(850)
}
foreach ($name in @($__tarnel.Data.Environment.Keys)) {
  [Environment]::SetEnvironmentVariable($name, $__tarnel.Data.Environment[$name])
}

# A name from the scenario as the edition gives it; other values as they are.
function __TarnelEnum([type]$Type, $Value) {
  if ($Value -isnot [string] -or $__tarnel.Edition -ne '5.1') { return $Value }
  [Enum]::Parse($Type, $Value)
}

function __TarnelItems($Name) {
  $items = $__tarnel.Data[$Name]
  if ($null -ne $items) { $items }
}

# The scenario's moment, so that "the last 90 days" hold its events.
function Get-Date {
  if ($args.Count -eq 0 -and $__tarnel.Data.Now) { return $__tarnel.Data.Now }
  Microsoft.PowerShell.Utility\Get-Date @args
}

function Get-CimInstance {
  [CmdletBinding()]
  param([Parameter(Position = 0)][string]$ClassName, [string]$Namespace = 'root\cimv2', [string]$Filter)
  $found = $__tarnel.Data.Cim["$($Namespace.ToLowerInvariant())\$ClassName"]
  if ($null -eq $found) { return }
  if ($Filter -match "^\s*(\w+)\s*=\s*'([^']*)'\s*$") {
    $property, $value = $Matches[1], $Matches[2]
    $found = $found | Where-Object { $_.$property -eq $value }
  }
  $found
}

function Get-PhysicalDisk {
  foreach ($d in __TarnelItems PhysicalDisk) {
    $copy = $d.PSObject.Copy()
    $copy.MediaType = __TarnelEnum ([TarnelMediaType]) $d.MediaType
    $copy.HealthStatus = __TarnelEnum ([TarnelHealthStatus]) $d.HealthStatus
    $copy.BusType = __TarnelEnum ([TarnelBusType]) $d.BusType
    $copy
  }
}

function Get-Disk {
  foreach ($d in __TarnelItems Disk) {
    $copy = $d.PSObject.Copy()
    $copy.BusType = __TarnelEnum ([TarnelBusType]) $d.BusType
    $copy
  }
}

function Get-Partition {
  param([Parameter(ValueFromPipeline)]$Disk)
  process { __TarnelItems Partition | Where-Object { $_.DiskNumber -eq $Disk.Number } }
}

function Get-PnpDevice {
  [CmdletBinding()]
  param([string[]]$Class, [switch]$PresentOnly)
  if ($__tarnel.Data.PnpUnreadable) {
    $PSCmdlet.WriteError([System.Management.Automation.ErrorRecord]::new(
        [System.UnauthorizedAccessException]::new('Access denied'), 'CimJob_GetPnpDevice', 'PermissionDenied', $null))
    return
  }
  __TarnelItems PnpDevice | Where-Object { -not $Class -or $Class -contains $_.Class }
}

function Get-NetAdapter {
  param([switch]$Physical)
  __TarnelItems NetAdapter
}

function Get-MpComputerStatus {
  [CmdletBinding()] param()
  $status = $__tarnel.Data.MpComputerStatus
  if ($null -eq $status) {
    Write-Error -Message 'Get-MpComputerStatus: the Defender service is not running' -Category NotInstalled
    return
  }
  $status
}

function Get-NetFirewallProfile {
  [CmdletBinding()] param()
  foreach ($p in __TarnelItems FirewallProfile) {
    [pscustomobject]@{ Name = $p.Name; Enabled = __TarnelEnum ([TarnelGpoBoolean]) $p.Enabled }
  }
}

function Get-WinEvent {
  [CmdletBinding()]
  param([hashtable]$FilterHashtable, [string]$LogName, [int]$MaxEvents = [int]::MaxValue, [switch]$Oldest)
  if ($FilterHashtable) { $LogName = $FilterHashtable.LogName }
  if ($__tarnel.Data.UnreadableLogs -contains $LogName -or
      ($FilterHashtable -and $__tarnel.Data.UnreadableProviders -contains $FilterHashtable.ProviderName)) {
    $PSCmdlet.WriteError([System.Management.Automation.ErrorRecord]::new(
        [System.UnauthorizedAccessException]::new('Attempted to perform an unauthorized operation.'),
        'LogInfoUnavailable', 'PermissionDenied', $LogName))
    return
  }
  $events = @(__TarnelItems WinEvent | Where-Object { $_.LogName -eq $LogName })
  if ($FilterHashtable) {
    $f = $FilterHashtable
    $events = @($events | Where-Object {
        (-not $f.ProviderName -or $_.ProviderName -eq $f.ProviderName) -and
        (-not $f.Id -or $_.Id -eq $f.Id) -and
        (-not $f.StartTime -or $_.TimeCreated -ge $f.StartTime) })
  }
  # Newest first, as the log answers; -Oldest turns it round.
  $events = @($events | Sort-Object TimeCreated -Descending:(-not $Oldest))
  if ($events.Count -eq 0) {
    $PSCmdlet.WriteError([System.Management.Automation.ErrorRecord]::new(
        [System.Exception]::new('No events were found that match the specified selection criteria.'),
        'NoMatchingEventsFound', 'ObjectNotFound', $null))
    return
  }
  $events | Select-Object -First $MaxEvents
}

# The registry: the scenario's Registry maps key paths (HKLM:\..., HKCU:\...)
# to their values.
function __TarnelKeyPath([string]$Path) {
  $p = $Path -replace '^Microsoft\.PowerShell\.Core\\Registry::', '' -replace '^Registry::', ''
  $p -replace '^HKEY_LOCAL_MACHINE\\', 'HKLM:\' -replace '^HKEY_CURRENT_USER\\', 'HKCU:\'
}

function __TarnelIsRegistry([string]$Path) { (__TarnelKeyPath $Path) -match '^HK(LM|CU):' }

function __TarnelKeyItem([string]$Key) {
  $full = $Key -replace '^HKLM:\\', 'HKEY_LOCAL_MACHINE\' -replace '^HKCU:\\', 'HKEY_CURRENT_USER\'
  $item = [ordered]@{}
  $values = $__tarnel.Data.Registry[$Key]
  foreach ($name in $values.Keys) { $item[$name] = $values[$name] }
  $item.PSPath = "Microsoft.PowerShell.Core\Registry::$full"
  $item.PSParentPath = "Microsoft.PowerShell.Core\Registry::$(Split-Path $full -Parent)"
  $item.PSChildName = Split-Path $Key -Leaf
  [pscustomobject]$item
}

function __TarnelKeys([string]$Pattern) {
  # The registry lists subkeys in this order.
  $keys = [string[]]@($__tarnel.Data.Registry.Keys)
  [Array]::Sort($keys, [StringComparer]::OrdinalIgnoreCase)
  if ([System.Management.Automation.WildcardPattern]::ContainsWildcardCharacters($Pattern)) {
    $keys | Where-Object { $_ -like $Pattern }
  } else {
    $keys | Where-Object { $_ -eq $Pattern }
  }
}

function Get-ChildItem {
  param([Parameter(Position = 0)][string[]]$Path)
  if (-not $Path -or -not (__TarnelIsRegistry $Path[0])) { return Microsoft.PowerShell.Management\Get-ChildItem @PSBoundParameters }
  foreach ($parent in $Path) {
    $prefix = (__TarnelKeyPath $parent).TrimEnd('\') + '\'
    foreach ($key in __TarnelKeys "$prefix*") {
      if ($key.Substring($prefix.Length) -notmatch '\\') {
        $full = $key -replace '^HKLM:\\', 'HKEY_LOCAL_MACHINE\' -replace '^HKCU:\\', 'HKEY_CURRENT_USER\'
        [pscustomobject]@{ Name = $full; PSChildName = Split-Path $key -Leaf; PSPath = "Microsoft.PowerShell.Core\Registry::$full" }
      }
    }
  }
}

function Get-ItemProperty {
  param([Parameter(Position = 0)][string[]]$Path, [Parameter(Position = 1)][string[]]$Name)
  if (-not $Path -or -not (__TarnelIsRegistry $Path[0])) { return Microsoft.PowerShell.Management\Get-ItemProperty @PSBoundParameters }
  foreach ($p in $Path) {
    foreach ($key in __TarnelKeys (__TarnelKeyPath $p)) { __TarnelKeyItem $key }
  }
}

function Get-ItemPropertyValue {
  [CmdletBinding()]
  param([Parameter(Position = 0)][string]$Path, [Parameter(Position = 1)][string[]]$Name)
  if (-not (__TarnelIsRegistry $Path)) { return Microsoft.PowerShell.Management\Get-ItemPropertyValue @PSBoundParameters }
  $values = $__tarnel.Data.Registry[(__TarnelKeyPath $Path)]
  foreach ($n in $Name) {
    if ($null -eq $values -or -not $values.Contains($n)) {
      Write-Error -Message "Property $n does not exist at path $Path." -Category InvalidArgument
    } else {
      $values[$n]
    }
  }
}

function powercfg {
  $joined = $args -join ' '
  if ($joined -match '^/batteryreport /xml /output (.+)$') {
    $out = $Matches[1]
    if ($__tarnel.Data.BatteryReport) {
      Set-Content -LiteralPath $out -Value $__tarnel.Data.BatteryReport -Encoding utf8
      "Battery life report saved to file path $out."
    } else {
      'Unable to perform operation. An unexpected error (0x10d2) has occurred: The library, drive, or media pool is empty.'
    }
    return
  }
  if ($joined -eq '/getactivescheme') { return $__tarnel.Data.PowerScheme }
}

function New-Object {
  param([Parameter(Position = 0)][string]$TypeName, [Parameter(Position = 1)][object[]]$ArgumentList, [string]$ComObject)
  if (-not $ComObject) {
    if ($null -eq $ArgumentList) { return Microsoft.PowerShell.Utility\New-Object -TypeName $TypeName }
    return Microsoft.PowerShell.Utility\New-Object -TypeName $TypeName -ArgumentList $ArgumentList
  }
  $com = $__tarnel.Data.Com[$ComObject]
  if ($null -eq $com) { throw "Retrieving the COM class factory for component $ComObject failed: Class not registered" }
  & $com
}

if ($__tarnel.Edition -eq '5.1') {
  # Windows PowerShell 5.1's serializer escapes these characters and writes
  # a whole double without its decimals.
  function ConvertTo-Json {
    param([Parameter(ValueFromPipeline)]$InputObject, [int]$Depth = 2, [switch]$Compress)
    begin { $items = [System.Collections.Generic.List[object]]::new() }
    process { $items.Add($InputObject) }
    end {
      if ($items.Count -eq 0) { return }
      $json = if ($items.Count -eq 1) {
        Microsoft.PowerShell.Utility\ConvertTo-Json -InputObject $items[0] -Depth $Depth -Compress:$Compress
      } else {
        Microsoft.PowerShell.Utility\ConvertTo-Json -InputObject $items.ToArray() -Depth $Depth -Compress:$Compress
      }
      $json = $json -replace '&', '\u0026' -replace '<', '\u003c' -replace '>', '\u003e' -replace "'", '\u0027'
      $json -replace '(?<=[:\[,]-?\d+)\.0(?=[,\]}])', ''
    }
  }
}
