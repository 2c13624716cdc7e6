/* A program that only carries stamped version information, for the tests
   that read it back from the built file. */
int main(void)
{
    return 0;
}
