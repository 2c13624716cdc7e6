# vrd_stamp_program_info(TARGET COMPANY PRODUCT FILE_NAME VERSION [FILE_VERSION])
# Stamps the version information into the program TARGET: an ELF section
# ".vrdinfo" of UTF-8 lines, the block name "041104b0", then CompanyName,
# ProductName, OriginalFilename, ProductVersion and FileVersion (VERSION
# unless FILE_VERSION is given). CVrdAppInfo::ReadVrdAppInformation reads it
# back from the file (update/ProgramInfoSection.h).
function(vrd_stamp_program_info target company product file_name version)
  set(file_version "${version}")
  if(ARGC GREATER 5)
    set(file_version "${ARGV5}")
  endif()
  foreach(value company product file_name version file_version)
    if("${${value}}" MATCHES "[\n\r\"\\\\]")
      message(FATAL_ERROR "vrd_stamp_program_info: ${value} of ${target} holds a character the stamp cannot carry")
    endif()
  endforeach()
  set(VRD_INFO_TEXT "041104b0\\nCompanyName=${company}\\nProductName=${product}\\nOriginalFilename=${file_name}\\nProductVersion=${version}\\nFileVersion=${file_version}\\n")
  set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}_vrdinfo.c")
  file(CONFIGURE OUTPUT "${source}" CONTENT [=[
/* Version information of the program, read back from its own file. */
__attribute__((section(".vrdinfo"), used))
static const char vrd_program_info[] = "@VRD_INFO_TEXT@";
]=] @ONLY)
  target_sources(${target} PRIVATE "${source}")
endfunction()
