/* A stand-in for the installed program in the update path test: it says
   which version it is on its standard output and, when the test names a
   file in VRD_STANDIN_REPORT, appends the same line there, then ends. */
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    const char* report = getenv("VRD_STANDIN_REPORT");
    printf("wendmoor %s\n", STANDIN_VERSION);
    fflush(stdout);
    if (report != NULL && report[0] != '\0') {
        FILE* file = fopen(report, "a");
        if (file == NULL) {
            return 1;
        }
        fprintf(file, "wendmoor %s\n", STANDIN_VERSION);
        fclose(file);
    }
    return 0;
}
